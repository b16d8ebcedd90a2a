#pragma once

#include <filesystem>
#include <string_view>

namespace kalvor {

// Where defcfg.str and debaca.txt live. A portable copy keeps them beside
// its executable, so that the folder it was copied to holds everything. An
// installed program cannot write beside an executable in /usr/bin, and keeps
// them in the user's configuration folder. The build fixes which one
// (KALVOR_LAYOUT), so nothing depends on guessing whether a folder is
// writable.
enum class SetUpLayout { Portable, Installed };

// This build's layout.
SetUpLayout builtLayout();

// The layout's name as the About box and --version give it: "portabel" or
// "terpasang".
std::string_view layoutName(SetUpLayout layout);

// The folder of the set-ups in `layout`: the executable's folder, or
// $XDG_CONFIG_HOME/kalvor (default ~/.config/kalvor) on Linux and
// %APPDATA%\Kalvor on Windows, created when missing. A folder that cannot be
// created is still returned: the first load or save then reports it.
std::filesystem::path setUpFolder(SetUpLayout layout);

}  // namespace kalvor
