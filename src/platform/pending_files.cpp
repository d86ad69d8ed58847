// Stand-ins until the file services land; removed with them.
#include "platform/platform.h"
namespace platform {
bool FileExists(std::string_view) { return false; }
std::vector<std::string> ListFiles() { return {}; }
void LoadMemoryImage(std::string_view) {}
std::unique_ptr<TextInput> OpenTextInput(std::string_view) { return nullptr; }
void Shell(std::string_view) {}
std::unique_ptr<BinaryInput> OpenBinaryInput(std::string_view) { return nullptr; }
std::optional<std::string> GetEnv(std::string_view) { return std::nullopt; }
}  // namespace platform
