#include "dos/drive.h"

namespace dos {
Drive::Drive(std::filesystem::path folder) : folder_(std::move(folder)) {}
}  // namespace dos
