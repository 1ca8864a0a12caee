/*
 * Checks JSON text before the library parses it and words the errors found on either side.
 * ParseJsonStrictly calls CheckJsonShape first; if the parse then fails, LocateOffset turns the
 * byte offset into a line and column. LocateOffset leaves the message to its caller.
 */
#include "engine/base/JsonText.h"

#include <algorithm>

namespace hb {

std::string JsonTextError::ToString() const {
    return "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

namespace detail {

void LocateOffset(std::string_view text, size_t offset, JsonTextError& error) {
    const size_t end = std::min(offset, text.size());
    error.line = 1;
    error.column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
}

bool CheckJsonShape(std::string_view text, size_t maxDepth, JsonTextError& error) {
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            LocateOffset(text, i, error);
            error.message = "a NUL byte; JSON text may not contain one";
            return false;
        }
        if (inString) {
            // An escaped character never ends the string, so the quote in \" is passed over and
            // brackets after it still count as text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                LocateOffset(text, i, error);
                error.message = "lists and objects nested more than " + std::to_string(maxDepth) + " deep";
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Kinds are not matched: "[}" passes here and is left for the parser to refuse.
            --depth;
        }
    }
    return true;
}

std::string PlainJsonMessage(const std::string& what) {
    std::string message = what;
    if (message.rfind("[json.exception.", 0) == 0)
        if (size_t close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
    // Syntax errors repeat the position ("parse error at line 1, column 5: ..."); it is
    // reported separately.
    if (message.rfind("parse error", 0) == 0)
        if (size_t colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    return message;
}

}  // namespace detail

}  // namespace hb
