// Writing a whole file so that a reader never meets half of it: the bytes go
// to a new file beside the target, which is then renamed over it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes bytes to path (a host path), creating its folder when missing.
// Returns 0, or 1 when any step fails; the old file is then untouched.
int SafeWriteFile(const std::string& path, const std::string& bytes);

// The same for a file that write() fills through its stream, returning false
// when it fails.
int SafeWriteFileWith(const std::string& path, const std::function<bool(std::FILE*)>& write);
