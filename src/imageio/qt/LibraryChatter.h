#pragma once

namespace imageio {

// Keeps the libraries behind Qt's picture readers from writing to standard error: their English
// warnings would reach the user beside the German message. Safe to call any number of times.
void silenceLibraryChatter();

} // namespace imageio
