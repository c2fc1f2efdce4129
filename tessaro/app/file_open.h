// The File Open dialog of the application: its texts and filters in the
// interface language, and the folder it opens in, so that it shows the models
// at once rather than GTK's list of recent files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/file_chooser.h"
#include "tessaro/app/interface_language.h"

namespace tessaro {

// The title of the choosers that open a file.
inline constexpr InterfaceText kOpenTitle{"Ouvrir", "Open"};

// The folder the dialog opens in: that of the model on show (modelPath, empty
// when there is none); else the data tree's model folder, "VUE3D" (any case)
// beside the program folder, as the install lays them out; else the program
// folder.
std::string FileOpenFolder(const std::string& modelPath, const std::string& programFolder);

// The dialog's request: binary models first, then text models, slide shows and
// all files, starting in folder. The filter chosen at first is that of the
// model on show (modelPath, empty when none); without one, the first whose
// files the folder holds; else the binary models'.
plat::FileChooserRequest FileOpenRequest(uint16_t language, const std::string& folder,
                                         const std::string& modelPath);

// The request of the slide-show editor's "Browse...": the models a slide can
// show, binary models first, then text models, starting in folder; the filter
// chosen at first as File Open chooses it, from the slide's model path.
plat::FileChooserRequest SlideModelRequest(uint16_t language, const std::string& folder,
                                           const std::string& modelPath);

}  // namespace tessaro
