// The live host's file output: one PNG per placed widget, named by its id, replaced
// whole at each change so a viewer never reads half a picture.
//
//   host::PictureFolder pictures{folder, 2, std::cout, std::cerr};
//   host::LiveHost host(bundle, {.registry = path}, pictures, std::cerr);
#pragma once

#include <filesystem>
#include <ostream>

#include "host/output.hpp"

namespace host {

class PictureFolder final : public HostOutput {
 public:
  PictureFolder(std::filesystem::path folder, double scale, std::ostream& log, std::ostream& err)
      : folder_(std::move(folder)), scale_(scale), log_(log), err_(err) {}

  bool show(const widgetkit::InstalledWidget& placed, const widgetkit::Widget& widget, const widgetkit::AnyTimelineEntry& entry,
            bool reloaded) override;
  void withdraw(const widgetkit::InstalledWidget& placed) override;
  std::string description() const override { return "Bilder in " + folder_.string(); }

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path pictureFile(const widgetkit::InstalledWidget& placed) const;

 private:
  std::filesystem::path folder_;
  double scale_;
  std::ostream& log_;
  std::ostream& err_;
};

}  // namespace host
