// The automation script parser: any text parses without throwing; every command and every error
// names a line of the text.
#include <string>

#include "engine/automation/Script.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::AsText(data, size));
    int lines = 1;
    for (char c : text) lines += c == '\n';
    const engine::automation::Script script = engine::automation::ParseScript(text);
    for (const auto& command : script.commands)
        FUZZ_CHECK(command.line >= 1 && command.line <= lines);
    for (const auto& error : script.errors) {
        FUZZ_CHECK(error.line >= 1 && error.line <= lines);
        FUZZ_CHECK(!error.message.empty());
    }
    for (const auto& command : script.commands) (void)command.target.ToString();
    return 0;
}
