/*
 * Turns the text of a form description into a flat list of statements, stopping with an exception
 * at the first error. The Lexer hands out one token at a time and counts lines; the Parser holds a
 * single current token and decides from it what comes next. Open objects are kept on an explicit
 * stack instead of the call stack, so nesting costs no recursion. Each statement carries the line
 * it began on, which is noted before its tokens are consumed so that later messages can point
 * there.
 */
#include "reader/FormDescriptionParser.h"

#include <climits>
#include <cstdio>
#include <utility>

#include "rtl/TextEncoding.h"

namespace formlib {

namespace {

enum class TokenKind { Identifier, Number, Text, Symbol, EndOfLine, EndOfFile };

// `kind` decides which of the other fields mean anything: `text` for Identifier and Text, `number`
// for Number, `symbol` for Symbol. `line` is set for every kind, since error messages need it.
struct Token {
  TokenKind kind = TokenKind::EndOfFile;
  int line = 1;
  std::string text;  // an identifier's name or a text's decoded bytes
  long long number = 0;
  char symbol = 0;
};

constexpr std::string_view kSymbols = ":=.{}[],";
constexpr size_t kShownLength = 40;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierPart(char c) { return IsLetter(c) || IsDigit(c); }

// A piece of input for a message: cut short (at a character boundary) so that a huge token
// does not make a huge message.
std::string Shortened(std::string_view text) {
  if (text.size() <= kShownLength) return std::string(text);
  // text[end] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx), the
  // cut would split a character, so it moves back. With a three-byte character at bytes 39 to 41,
  // `end` goes from 40 to 39 and the whole character is dropped.
  size_t end = kShownLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

std::string DescribeCharacter(char c) {
  // Blanks, control characters and bytes outside ASCII are shown in hex, since they would be
  // invisible or broken in a message.
  if (c > ' ' && c < 0x7F) return std::string("'") + c + "'";
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", static_cast<unsigned char>(c));
  return hex;
}

std::string DescribeToken(const Token& token) {
  switch (token.kind) {
    case TokenKind::Identifier:
      return "'" + Shortened(token.text) + "'";
    case TokenKind::Number:
      return "number " + std::to_string(token.number);
    case TokenKind::Text:
      return "text \"" + Shortened(token.text) + "\"";
    case TokenKind::Symbol:
      return std::string("'") + token.symbol + "'";
    case TokenKind::EndOfLine:
      return "end of line";
    case TokenKind::EndOfFile:
      return "end of file";
  }
  return {};
}

// Splits the text into tokens. Blanks separate tokens; a line break is a token of its own,
// since properties and objects are one per line.
class Lexer {
 public:
  Lexer(std::string_view text, std::string_view file_name) : text_(text), file_name_(file_name) {}

  Token Next() {
    SkipBlanksAndComment();
    Token token;
    token.line = line_;
    // The token is still an EndOfFile by default. Asking again at the end gives the same answer,
    // so the parser may look at the end as often as it likes.
    if (AtEnd()) return token;
    const char c = text_[position_];
    if (c == '\n') {
      ++position_;
      ++line_;
      at_line_start_ = true;
      token.kind = TokenKind::EndOfLine;
      return token;
    }
    // From here to the next line break a '#' no longer starts a comment; outside a quoted text it
    // is an unexpected character.
    at_line_start_ = false;
    if (IsLetter(c)) return ReadIdentifier(std::move(token));
    if (IsDigit(c) || c == '-') return ReadNumber(std::move(token));
    if (c == '"') return ReadText(std::move(token));
    if (kSymbols.find(c) != std::string_view::npos) {
      ++position_;
      token.kind = TokenKind::Symbol;
      token.symbol = c;
      return token;
    }
    Fail(line_, "unexpected character " + DescribeCharacter(c));
  }

  [[noreturn]] void Fail(int line, std::string_view problem) const {
    throw FormDescriptionError(file_name_, line, problem);
  }

 private:
  bool AtEnd() const { return position_ == text_.size(); }

  void SkipBlanksAndComment() {
    // CR counts as a blank, so a line ending in CR LF gives the same tokens as one ending in LF.
    while (!AtEnd() &&
           (text_[position_] == ' ' || text_[position_] == '\t' || text_[position_] == '\r')) {
      ++position_;
    }
    // Leading blanks do not clear at_line_start_, so an indented comment is recognised too. The
    // skip stops in front of the '\n', which Next must still see to count the line and return an
    // EndOfLine.
    if (at_line_start_ && !AtEnd() && text_[position_] == '#') {
      const size_t line_end = text_.find('\n', position_);
      position_ = line_end == std::string_view::npos ? text_.size() : line_end;
    }
  }

  Token ReadIdentifier(Token token) {
    const size_t start = position_;
    while (!AtEnd() && IsIdentifierPart(text_[position_])) ++position_;
    token.kind = TokenKind::Identifier;
    token.text = text_.substr(start, position_ - start);
    return token;
  }

  Token ReadNumber(Token token) {
    const size_t start = position_;
    const bool negative = text_[position_] == '-';
    if (negative) ++position_;
    if (AtEnd() || !IsDigit(text_[position_])) Fail(line_, "expected digits after '-'");
    // The magnitude of LLONG_MIN is one more than LLONG_MAX.
    const unsigned long long limit = negative ? 1ULL + LLONG_MAX : LLONG_MAX;
    unsigned long long magnitude = 0;
    bool out_of_range = false;
    while (!AtEnd() && IsDigit(text_[position_])) {
      const unsigned digit = static_cast<unsigned>(text_[position_] - '0');
      // Tests magnitude * 10 + digit > limit without computing a product that could overflow. For
      // a positive number with magnitude 922337203685477580, the digit 7 passes, since (limit - 7)
      // / 10 is that same value, while 8 gives a quotient one smaller and is refused.
      if (magnitude > (limit - digit) / 10) {
        // The digits are still consumed, so that the message can show the number as it was
        // written.
        out_of_range = true;
      } else {
        magnitude = magnitude * 10 + digit;
      }
      ++position_;
    }
    // Letters, digits or underscores directly after the digits belong to the same word, so "12px"
    // is reported whole as malformed instead of being read as 12 followed by a name. This is
    // checked before the range.
    const size_t digits_end = position_;
    while (!AtEnd() && IsIdentifierPart(text_[position_])) ++position_;
    const std::string_view spelling = text_.substr(start, position_ - start);
    if (position_ != digits_end) Fail(line_, "malformed number " + Shortened(spelling));
    if (out_of_range) Fail(line_, "number out of range: " + Shortened(spelling));
    token.kind = TokenKind::Number;
    // The negation is done in unsigned arithmetic, where it wraps, because the magnitude of
    // LLONG_MIN does not fit a long long. For -5 the wrapped value 2^64 - 5 converts back to -5.
    token.number =
        negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    return token;
  }

  Token ReadText(Token token) {
    ++position_;  // the opening quote
    for (;;) {
      // A text cannot span lines, so a forgotten quote is reported on the line where the text
      // began, not at some later quote.
      if (AtEnd() || text_[position_] == '\n') Fail(line_, "unterminated text: missing '\"'");
      const char c = text_[position_++];
      if (c == '"') break;
      if (c == '\\') {
        // An escaped quote is consumed here and never reaches the test for the closing quote
        // above.
        token.text += ReadEscape();
      } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        Fail(line_, "control character " + DescribeCharacter(c) + " in text");
      } else {
        token.text += c;
      }
    }
    // Checked once on the complete text, since a single byte cannot show whether a sequence is
    // whole.
    if (!IsValidUtf8(token.text)) Fail(line_, "text is not valid UTF-8");
    token.kind = TokenKind::Text;
    return token;
  }

  char ReadEscape() {
    if (AtEnd() || text_[position_] == '\n') Fail(line_, "unterminated text: missing '\"'");
    const char c = text_[position_++];
    switch (c) {
      case '"':
      case '\\':
        return c;
      case 'n':
        return '\n';
      default:
        Fail(line_, "unknown escape \\ followed by " + DescribeCharacter(c) +
                        " in text (only \\\" \\\\ \\n)");
    }
  }

  std::string_view text_;
  std::string_view file_name_;
  size_t position_ = 0;
  int line_ = 1;
  bool at_line_start_ = true;
};

class Parser {
 public:
  // Loads the first token, because every parsing method expects current_ to be filled already. A
  // lexical error at the start of the text is therefore thrown from the constructor.
  Parser(std::string_view text, std::string_view file_name) : lexer_(text, file_name) { Advance(); }

  std::vector<FormStatement> Parse() {
    SkipEmptyLines();
    const int line = current_.line;
    std::string root = ExpectIdentifier("the root object ('Name: ClassName {')");
    // Pushes the root onto open_objects_, so the loop below runs until the root's own '}' pops it.
    ParseObjectHeading(root, line);
    while (!open_objects_.empty()) ParseMember();
    SkipEmptyLines();
    if (current_.kind != TokenKind::EndOfFile) {
      lexer_.Fail(current_.line, "unexpected " + DescribeToken(current_) +
                                     " after the end of the root object " + root);
    }
    return std::move(statements_);
  }

 private:
  // Remembers where an object began, for the message about a missing '}'.
  struct OpenObject {
    std::string name;
    int line;
  };

  void Advance() { current_ = lexer_.Next(); }

  void SkipEmptyLines() {
    while (current_.kind == TokenKind::EndOfLine) Advance();
  }

  bool IsSymbol(char symbol) const {
    return current_.kind == TokenKind::Symbol && current_.symbol == symbol;
  }

  [[noreturn]] void FailExpected(std::string_view expected) const {
    lexer_.Fail(current_.line,
                "expected " + std::string(expected) + ", found " + DescribeToken(current_));
  }

  void Expect(char symbol, std::string_view expected) {
    if (!IsSymbol(symbol)) FailExpected(expected);
    Advance();
  }

  std::string ExpectIdentifier(std::string_view expected) {
    if (current_.kind != TokenKind::Identifier) FailExpected(expected);
    // The text is moved out of current_, which must be replaced by Advance before anyone looks at
    // it again.
    std::string name = std::move(current_.text);
    Advance();
    return name;
  }

  // The end of a line; the end of the file also ends the line, and the caller reports what is
  // missing there.
  void ExpectEndOfLine(std::string_view after) {
    if (current_.kind == TokenKind::EndOfFile) return;
    if (current_.kind != TokenKind::EndOfLine) FailExpected("end of line " + std::string(after));
    Advance();
  }

  // `Name: ClassName {`, after the name.
  void ParseObjectHeading(std::string name, int line) {
    Expect(':', "':' after the object name " + Shortened(name));
    std::string class_name = ExpectIdentifier("a class name after '" + Shortened(name) + ":'");
    Expect('{', "'{' after the class name " + Shortened(class_name));
    ExpectEndOfLine("after '{'");
    // Tested before the push: with 100 objects open, the root included, one more heading fails.
    // The error names the line of that heading.
    if (open_objects_.size() >= static_cast<size_t>(kMaxFormNesting)) {
      lexer_.Fail(line,
                  "objects nested deeper than " + std::to_string(kMaxFormNesting) + " levels");
    }
    // The name is copied here because the next line moves it into the statement.
    open_objects_.push_back({name, line});
    statements_.push_back({line, ObjectBegin{std::move(name), std::move(class_name)}});
  }

  // A property line, a nested object or the '}' that closes the innermost open object.
  void ParseMember() {
    SkipEmptyLines();
    const int line = current_.line;
    if (IsSymbol('}')) {
      // Advance comes before the statement is stored, which is why `line` was saved above.
      Advance();
      ExpectEndOfLine("after '}'");
      statements_.push_back({line, ObjectEnd{}});
      open_objects_.pop_back();
      return;
    }
    if (current_.kind == TokenKind::EndOfFile) {
      // Parse calls this method only while an object is open, so back() exists. It is the
      // innermost object, the first one that lacks its '}'.
      const OpenObject& open = open_objects_.back();
      lexer_.Fail(line, "missing '}' at end of file: " + Shortened(open.name) + " (line " +
                            std::to_string(open.line) + ") is not closed");
    }
    if (current_.kind != TokenKind::Identifier) FailExpected("a property, an object or '}'");
    std::string name = ExpectIdentifier("a name");
    // An object and a property both begin with a name, and the token after it tells them apart.
    // Anything other than ':' is treated as a property, so a stray token is reported there as a
    // missing '='.
    if (IsSymbol(':')) {
      ParseObjectHeading(std::move(name), line);
    } else {
      ParseProperty(std::move(name), line);
    }
  }

  // `Path = value`, after the first name of the path.
  void ParseProperty(std::string first_name, int line) {
    PropertyAssignment assignment;
    assignment.path.push_back(std::move(first_name));
    // For `Font.Height = -13` the path becomes {"Font", "Height"}. Blanks around the dot are
    // accepted, since the lexer drops them.
    while (IsSymbol('.')) {
      Advance();
      assignment.path.push_back(ExpectIdentifier("a property name after '.'"));
    }
    Expect('=', "'=' after " + Shortened(assignment.path.back()));
    assignment.value = ParseValue();
    ExpectEndOfLine("after the value");
    statements_.push_back({line, std::move(assignment)});
  }

  PropertyValue ParseValue() {
    PropertyValue value;
    switch (current_.kind) {
      case TokenKind::Number:
        value = PropertyValue::Number(current_.number);
        break;
      case TokenKind::Text:
        value = PropertyValue::Text(std::move(current_.text));
        break;
      case TokenKind::Identifier:
        value = PropertyValue::Identifier(std::move(current_.text));
        break;
      default:
        // ParseList consumes its own ']', so its result is returned directly, past the Advance
        // that the one-token values share.
        if (IsSymbol('[')) return ParseList();
        FailExpected("a value (a number, a \"text\", a name or a [list])");
    }
    Advance();
    return value;
  }

  // `[item, item, ...]`; line breaks between the items are allowed.
  PropertyValue ParseList() {
    // Built before the '[' is consumed, as its line would be lost afterwards.
    const std::string where = " in the list begun on line " + std::to_string(current_.line);
    Advance();
    std::vector<std::string> items;
    SkipEmptyLines();
    if (IsSymbol(']')) {
      Advance();
      return PropertyValue::List(std::move(items));
    }
    for (;;) {
      SkipEmptyLines();
      if (current_.kind != TokenKind::Text && current_.kind != TokenKind::Identifier) {
        FailExpected("a \"text\" or a name" + where);
      }
      // Only the characters are kept, so [a] and ["a"] give equal lists.
      items.push_back(std::move(current_.text));
      Advance();
      SkipEmptyLines();
      if (IsSymbol(']')) break;
      // After a comma the loop demands another item, so "[a, ]" is an error, although "[]" is
      // accepted above.
      Expect(',', "',' or ']'" + where);
    }
    Advance();
    return PropertyValue::List(std::move(items));
  }

  Lexer lexer_;
  Token current_;
  std::vector<OpenObject> open_objects_;
  std::vector<FormStatement> statements_;
};

}  // namespace

std::vector<FormStatement> ParseFormDescription(std::string_view text, std::string_view file_name) {
  return Parser(text, file_name).Parse();
}

Exception FormDescriptionError(std::string_view file_name, int line, std::string_view problem) {
  return Exception(std::string(file_name) + ":" + std::to_string(line) + ": " +
                   std::string(problem));
}

}  // namespace formlib
