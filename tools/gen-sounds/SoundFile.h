#pragma once

#include <filesystem>
#include <string>

#include "Dsp.h"

namespace gensounds {

// Writes mono Ogg Vorbis at kRate; `quality` is Vorbis's own scale (-0.1 … 1).
// The stream's serial number comes from the file name, so the same sound makes
// the same bytes on every run and an unchanged recipe leaves no diff.
// Returns an error message, empty on success.
std::string WriteOgg(const std::filesystem::path& path, const Signal& signal, double quality);
// 16-bit WAV, for listening to and measuring what was made.
std::string WriteWav(const std::filesystem::path& path, const Signal& signal);
// Reads a mono WAV at kRate (the voice lines that sox shaped).
std::string ReadWav(const std::filesystem::path& path, Signal& signal);

}  // namespace gensounds
