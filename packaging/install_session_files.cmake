# Runs when installing (`cmake --install`, and CPack, which installs into a staging
# folder through DESTDIR with the prefix /usr): puts the files that start the host with
# the session, the menu entry with its icon, and the zsh completion, where the session,
# the menu, systemd and zsh look for the prefix being installed, with the programs named
# by absolute path.
#
#   prefix /usr              unit /usr/lib/systemd/user, autostart /etc/xdg/autostart,
#                            menu /usr/share/applications, icon /usr/share/icons,
#                            zsh /usr/share/zsh/vendor-completions
#   prefix inside $HOME      unit ${XDG_DATA_HOME:-~/.local/share}/systemd/user,
#                            autostart ${XDG_CONFIG_HOME:-~/.config}/autostart,
#                            menu ${XDG_DATA_HOME:-~/.local/share}/applications,
#                            icon ${XDG_DATA_HOME:-~/.local/share}/icons,
#                            zsh <prefix>/share/zsh/site-functions
#   any other prefix         unit <prefix>/lib/systemd/user, autostart <prefix>/etc/xdg/autostart,
#                            menu <prefix>/share/applications, icon <prefix>/share/icons,
#                            zsh <prefix>/share/zsh/site-functions
#
# Expects VELLOQUIN_PACKAGING_SOURCE (this folder), VELLOQUIN_PACKAGING_BINARY (a folder
# to configure into) and VELLOQUIN_INSTALL_BINDIR (relative to the prefix).
cmake_minimum_required(VERSION 3.25)

set(prefix "${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "/+$" "" prefix "${prefix}")
set(VELLOQUIN_BINDIR "${prefix}/${VELLOQUIN_INSTALL_BINDIR}")

function(absolute_from_environment out name fallback)
  if(DEFINED ENV{${name}} AND "$ENV{${name}}" MATCHES "^/")
    set(${out} "$ENV{${name}}" PARENT_SCOPE)
  else()
    set(${out} "${fallback}" PARENT_SCOPE)
  endif()
endfunction()

set(home "$ENV{HOME}")
string(REGEX REPLACE "/+$" "" home "${home}")
set(inside_home FALSE)
if(home MATCHES "^/.")
  string(LENGTH "${home}/" length)
  string(SUBSTRING "${prefix}/" 0 ${length} head)
  if(head STREQUAL "${home}/")
    set(inside_home TRUE)
  endif()
endif()
if(prefix STREQUAL "/usr")
  set(unit_dir /usr/lib/systemd/user)
  set(autostart_dir /etc/xdg/autostart)
  set(zsh_dir /usr/share/zsh/vendor-completions)
  set(share_dir /usr/share)
elseif(inside_home)
  absolute_from_environment(data_home XDG_DATA_HOME "${home}/.local/share")
  absolute_from_environment(config_home XDG_CONFIG_HOME "${home}/.config")
  set(unit_dir "${data_home}/systemd/user")
  set(autostart_dir "${config_home}/autostart")
  set(zsh_dir "${prefix}/share/zsh/site-functions")
  set(share_dir "${data_home}")
else()
  set(unit_dir "${prefix}/lib/systemd/user")
  set(autostart_dir "${prefix}/etc/xdg/autostart")
  set(zsh_dir "${prefix}/share/zsh/site-functions")
  set(share_dir "${prefix}/share")
endif()

set(configured "${VELLOQUIN_PACKAGING_BINARY}/installed-for-prefix")
configure_file("${VELLOQUIN_PACKAGING_SOURCE}/velloquin-widgets.service.in"
               "${configured}/velloquin-widgets.service" @ONLY)
configure_file("${VELLOQUIN_PACKAGING_SOURCE}/velloquin-widgets.desktop.in"
               "${configured}/velloquin-widgets.desktop" @ONLY)
configure_file("${VELLOQUIN_PACKAGING_SOURCE}/velloquin-widgets-menu.desktop.in"
               "${configured}/menu/velloquin-widgets.desktop" @ONLY)
file(INSTALL "${configured}/velloquin-widgets.service" DESTINATION "${unit_dir}" FILE_PERMISSIONS
     OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${configured}/velloquin-widgets.desktop" DESTINATION "${autostart_dir}" FILE_PERMISSIONS
     OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${configured}/menu/velloquin-widgets.desktop" DESTINATION "${share_dir}/applications"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${VELLOQUIN_PACKAGING_SOURCE}/velloquin-widgets.svg"
     DESTINATION "${share_dir}/icons/hicolor/scalable/apps" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${VELLOQUIN_PACKAGING_SOURCE}/_VelloquinWidgets" DESTINATION "${zsh_dir}" FILE_PERMISSIONS
     OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
