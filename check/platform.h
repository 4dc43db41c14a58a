#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::check {

// The program's arguments after its name, in UTF-8. Windows hands narrow
// arguments over in the ANSI code page, which cannot hold every file name: its
// wide command line is read there instead.
std::vector<std::string> commandArguments(int argc, char* argv[]);

// CSV files are bytes: Windows must not turn CR LF into LF on the way in.
void prepareStandardStreams();

// Whether the path names a character device, which is read as a stream, as
// standard input is: NUL or CON on Windows, which no folder lists, /dev/null on
// POSIX systems.
bool isCharacterDevice(const std::filesystem::path& path);

// Whether standard input was redirected from a folder, which reads as nothing
// at all.
bool standardInputIsAFolder();

// Whether standard input was redirected from a file, which can be read twice.
bool standardInputIsAFile();

enum class StandardStream { Output, Error };

// Writes UTF-8 text: to a Windows console as characters, whatever its code page
// (which is left as it was found); everywhere else as the UTF-8 bytes.
void writeText(StandardStream stream, std::string_view utf8);

}  // namespace velmora::check
