#pragma once

#include "help/ColorTable.h"
#include "help/RichTextBuilder.h"
#include "help/RtfLexer.h"
#include "help/RtfState.h"

#include <cstddef>
#include <string_view>
#include <vector>

class QTextDocument;

namespace help {

// Reads rich text into a document with an explicit stack of group states. Groups nested
// deeper than the cap are skipped with their content, so neither depth nor length of the input
// can exhaust the stack or the time.
class RtfReader {
public:
    RtfReader(QTextDocument& target, std::string_view rtf);

    void read();

private:
    void dispatch(const RtfToken& token);
    void openGroup();
    void closeGroup();
    bool skipsToken();
    void word(const RtfToken& token);
    void controlWord(RtfWordInfo word, std::optional<std::int32_t> param);
    void textWord(RtfWordInfo word, std::optional<std::int32_t> param);
    void colorWord(RtfWord word, std::int32_t value);
    void controlSymbol(char symbol);
    void textByte(unsigned char byte);
    void unicode(std::int32_t code);
    GroupState& state() { return stack_.back(); }

    RtfLexer lexer_;
    ColorTable colors_;
    RichTextBuilder out_;
    std::vector<GroupState> stack_;
    std::size_t overflow_ = 0;      // open groups beyond the cap
    std::int64_t fallbackLeft_ = 0; // tokens after \uN that stand in for it
};

} // namespace help
