// A pointer for a headless wlroots compositor, which has no input devices of its own:
// a virtual pointer (wlr-virtual-pointer-unstable-v1) that moves and presses like a
// mouse. Its requests are described here, as no package ships that protocol's header.
//
//   VirtualPointer pointer("/run/…/wayland-1");
//   pointer.press();  pointer.move(100, 0);  pointer.release();
#pragma once

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

namespace velloquin::extension_testing {

namespace virtual_pointer_protocol {

// Five null entries cover the longest signature, motion_absolute's five arguments, none of which
// is an object.
inline const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
// Listed in protocol order: the array index is the opcode given to wl_proxy_marshal, so the
// Request values below must match these positions.
inline const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes}, {"motion_absolute", "uuuuu", noTypes}, {"button", "uuu", noTypes},
    {"axis", "uuf", noTypes},   {"frame", "", noTypes},                {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes}, {"axis_discrete", "uufi", noTypes},  {"destroy", "", noTypes}};
// Version 1, nine requests, no events.
inline const wl_interface pointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, pointerRequests, 0, nullptr};
// Types for create_virtual_pointer's ?on signature: a nullable seat, then the new pointer object.
inline const wl_interface* createTypes[] = {&wl_seat_interface, &pointerInterface};
inline const wl_message managerRequests[] = {{"create_virtual_pointer", "?on", createTypes},
                                             {"destroy", "", noTypes}};
inline const wl_interface managerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, managerRequests, 0, nullptr};

// Only the opcodes this class sends; e.g. button is index 2 of pointerRequests.
enum Request : std::uint32_t { motion = 0, button = 2, frame = 4, destroy = 8 };

}  // namespace virtual_pointer_protocol

class VirtualPointer {
 public:
  explicit VirtualPointer(const std::string& display) : display_(wl_display_connect(display.c_str())) {
    if (!display_) return;
    registry_ = wl_display_get_registry(display_);
    // Binds the first wl_seat announced and the virtual pointer manager; one roundtrip delivers
    // all globals before they are checked.
    static const wl_registry_listener listener{
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
          auto* self = static_cast<VirtualPointer*>(data);
          if (std::strcmp(interface, "wl_seat") == 0 && !self->seat_) {
            self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
          }
          if (std::strcmp(interface, virtual_pointer_protocol::managerInterface.name) == 0) {
            self->manager_ =
                static_cast<wl_proxy*>(wl_registry_bind(registry, name, &virtual_pointer_protocol::managerInterface, 1));
          }
        },
        [](void*, wl_registry*, std::uint32_t) {}};
    wl_registry_add_listener(registry_, &listener, this);
    wl_display_roundtrip(display_);
    // Without a seat or the manager the object stays unready, and every send does nothing.
    if (!seat_ || !manager_) return;
    // Opcode 0 is create_virtual_pointer; nullptr fills the new-id slot, which libwayland replaces
    // with the created proxy.
    pointer_ = wl_proxy_marshal_constructor(manager_, 0, &virtual_pointer_protocol::pointerInterface, seat_, nullptr);
    // Waits until the compositor has processed the creation.
    wl_display_roundtrip(display_);
  }
  ~VirtualPointer() {
    if (!display_) return;
    // The protocol's destroy request goes to the compositor before the local proxy is freed.
    if (pointer_) wl_proxy_marshal(pointer_, virtual_pointer_protocol::destroy);
    if (pointer_) wl_proxy_destroy(pointer_);
    if (manager_) wl_proxy_destroy(manager_);
    if (seat_) wl_seat_destroy(seat_);
    if (registry_) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
  }
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;

  // False when connecting, binding or creating the pointer failed.
  bool ready() const { return pointer_ != nullptr; }

  /// By `dx`, `dy` points on the desktop.
  void move(double dx, double dy) {
    send(virtual_pointer_protocol::motion, wl_fixed_from_double(dx), wl_fixed_from_double(dy));
  }
  void press() { send(virtual_pointer_protocol::button, kLeftButton, 1u); }
  void release() { send(virtual_pointer_protocol::button, kLeftButton, 0u); }

 private:
  static constexpr std::uint32_t kLeftButton = 0x110;

  /// Sent and handled by the compositor before this returns.
  template <typename... Args>
  void send(std::uint32_t request, Args... args) {
    // Each event carries a millisecond steady-clock timestamp truncated to 32 bits and is followed
    // by frame, so the compositor applies it as one group; the roundtrip then blocks until the
    // compositor has answered.
    if (!pointer_) return;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    wl_proxy_marshal(pointer_, request, static_cast<std::uint32_t>(now.count()), args...);
    wl_proxy_marshal(pointer_, virtual_pointer_protocol::frame);
    wl_display_roundtrip(display_);
  }

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_proxy* manager_ = nullptr;
  wl_proxy* pointer_ = nullptr;
};

}  // namespace velloquin::extension_testing
