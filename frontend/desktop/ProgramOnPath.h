#pragma once
// Whether a program can be started by name: an executable file of that name in one of the
// folders of a PATH-style list (colon-separated; an empty entry is the current folder).
#include <string_view>

namespace frontend {

bool programOnPath(std::string_view program, std::string_view searchPath);

}  // namespace frontend
