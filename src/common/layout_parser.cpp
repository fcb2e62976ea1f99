/*
 * Turns a layout text such as "(I5, 2(F8.3, 'x'), /)" into the flat item list of a ParsedLayout by
 * recursive descent: run calls list for the outer parentheses, list calls item for each entry, and
 * item calls list again for a nested group. A group becomes a group_open and a group_close whose
 * partner fields point at each other. The characters of each literal are appended to one literals
 * string, and the literal's item holds their offset and length. Every token read goes through
 * peek, which skips blanks first, so pos_ is the single shared cursor. cached_layout keeps parsed
 * layouts per thread, keyed by their text.
 */
#include "common/layout_parser.h"

#include <map>
#include <memory>

namespace vantrel::layout {
namespace {

// Widths, counts and columns above this are taken as a broken layout rather than a real record.
constexpr int largest_number = 1'000'000;
// Groups nest no deeper than this; the interpreter keeps one level per open group.
constexpr int deepest_group = 30;

class Parser {
public:
    Parser(std::string_view text, ParsedLayout& out) : text_(text), out_(out) {}

    bool run()
    {
        out_.items.clear();
        out_.literals.clear();
        out_.reversion = 0;
        // A layout must start with an opening parenthesis, and after its match only blanks may
        // remain.
        if (!take('('))
            return false;
        if (!list(0))
            return false;
        skip_blanks();
        return pos_ == text_.size();
    }

private:
    void skip_blanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }
    char peek()
    {
        skip_blanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }
    static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // An unsigned number, blanks between its digits ignored; absent when there is none.
    bool number(int& value)
    {
        value = absent;
        if (!digit(peek()))
            return true;
        long long n = 0;
        while (digit(peek())) {
            // peek skips blanks, so "1 2" reads as 12.
            n = n * 10 + (text_[pos_++] - '0');
            // Stopping at once above the limit keeps n far from overflow.
            if (n > largest_number)
                return false;
        }
        value = static_cast<int>(n);
        return true;
    }

    // The items up to the closing parenthesis of a list, which it consumes.
    bool list(int depth)
    {
        if (take(')'))
            return true;   // empty list
        // need_item is set at the start and after each comma, so "(,I5)" and "(I5,)" fail; a slash
        // clears it, so "(I5,/)" is accepted.
        bool need_item = true;
        for (;;) {
            if (take('/')) {
                out_.items.push_back(Item{Op::slash});
                need_item = false;
                continue;
            }
            char c = peek();
            if (c == ',' || c == ')') {
                if (need_item)
                    return false;
                ++pos_;
                if (c == ')')
                    return true;
                need_item = true;
                continue;
            }
            // The text ended before the list was closed.
            if (c == '\0')
                return false;
            if (!item(depth))
                return false;
            need_item = false;
            // After an item only a separator, a slash or the end of the list may follow.
            c = peek();
            if (c != ',' && c != ')' && c != '/')
                return false;
        }
    }

    bool item(int depth)
    {
        int repeat = absent;
        if (!number(repeat))
            return false;
        // A repeat count of zero is rejected; an absent one means once.
        if (repeat == 0)
            return false;
        char c = upper(peek());
        if (c == '(') {
            if (depth >= deepest_group)
                return false;
            ++pos_;
            const int open = static_cast<int>(out_.items.size());
            out_.items.push_back(Item{Op::group_open, repeat == absent ? 1 : repeat});
            // Each outer group overwrites the reversion point, so it ends at the last group opened
            // in the outermost list, or stays 0 when there is none.
            if (depth == 0)
                out_.reversion = open;
            if (!list(depth + 1))
                return false;
            const int close = static_cast<int>(out_.items.size());
            Item closing{Op::group_close};
            closing.partner = open;
            out_.items.push_back(closing);
            // The two ends are linked both ways once the inner list is complete, since the closing
            // index is known only then.
            out_.items[open].partner = close;
            return true;
        }
        if (c == '\'') {
            // A literal takes no repeat count.
            if (repeat != absent)
                return false;
            return literal();
        }
        if (c == '\0')
            return false;
        ++pos_;
        Item it;
        it.repeat = repeat == absent ? 1 : repeat;
        switch (c) {
        case 'I':
            it.op = Op::integer;
            if (!number(it.w))
                return false;
            if (it.w == absent)
                it.w = 12;
            else if (!optional_digits(it.d))
                return false;
            // In Iw.m the m part may not exceed w, except for I0, whose width is counted from the
            // value.
            return it.d == absent || it.w == 0 || it.d <= it.w ? push(it) : false;
        case 'F':
            it.op = Op::fixed;
            return width_and_digits(it) && push(it);
        case 'E':
            // Only the ES form is accepted; a plain E is rejected.
            if (upper(peek()) != 'S')
                return false;
            ++pos_;
            it.op = Op::scientific;
            return width_and_digits(it) && exponent(it) && push(it);
        case 'G':
            it.op = Op::general;
            return width_and_digits(it) && exponent(it) && push(it);
        case 'L':
            it.op = Op::logical;
            if (!number(it.w))
                return false;
            // L alone gets two columns, and its width must be positive.
            if (it.w == absent)
                it.w = 2;
            return it.w > 0 && push(it);
        case 'A':
            it.op = Op::text;
            if (!number(it.w))
                return false;
            // A width of zero is rejected; A alone keeps its width absent.
            return it.w != 0 && push(it);
        case 'Z':
            it.op = Op::hex;
            if (!number(it.w) || it.w == absent || it.w == 0 || !optional_digits(it.d))
                return false;
            return (it.d == absent || it.d <= it.w) && push(it);
        case 'Q':
            it.op = Op::chars_left;
            return push(it);
        case 'T':
            // T and TR take no repeat count and need a positive number.
            if (repeat != absent)
                return false;
            it.op = Op::column;
            if (upper(peek()) == 'R') {
                ++pos_;
                it.op = Op::right;
            }
            if (!number(it.w) || it.w == absent || it.w == 0)
                return false;
            return push(it);
        default:
            return false;
        }
    }

    bool optional_digits(int& d)
    {
        d = absent;
        if (!take('.'))
            return true;
        // A point must be followed by digits.
        return number(d) && d != absent;
    }
    bool width_and_digits(Item& it)
    {
        if (!number(it.w) || it.w == absent || it.w == 0)
            return false;
        if (!take('.'))
            return false;
        return number(it.d) && it.d != absent;
    }
    bool exponent(Item& it)
    {
        if (upper(peek()) != 'E')
            return true;
        ++pos_;
        // The exponent part is optional, but E must be followed by a positive count.
        return number(it.e) && it.e != absent && it.e > 0;
    }
    bool push(const Item& it)
    {
        out_.items.push_back(it);
        return true;
    }

    // A quoted text; blanks inside it are kept and a doubled quote stands for one quote.
    bool literal()
    {
        ++pos_;   // the opening quote, found by peek()
        Item it{Op::literal};
        // partner holds the offset of the literal in literals: "'it''s'" appends it's and gets
        // length 4.
        it.partner = static_cast<int>(out_.literals.size());
        for (;;) {
            // An unclosed quote fails the parse.
            if (pos_ >= text_.size())
                return false;
            const char c = text_[pos_++];
            if (c == '\'') {
                if (pos_ < text_.size() && text_[pos_] == '\'') {
                    ++pos_;
                    out_.literals.push_back('\'');
                    continue;
                }
                break;
            }
            out_.literals.push_back(c);
        }
        it.length = static_cast<int>(out_.literals.size()) - it.partner;
        return push(it);
    }

    std::string_view text_;
    ParsedLayout& out_;
    std::size_t pos_ = 0;
};

} // namespace

bool parse_layout(std::string_view text, ParsedLayout& out)
{
    return Parser(text, out).run();
}

const ParsedLayout* cached_layout(std::string_view text)
{
    // A program uses a few dozen distinct layouts; a layout built at run time may add more, so
    // the cache starts afresh when it grows past any real use.
    constexpr std::size_t most_layouts = 256;
    // Failed parses are cached too, as null, so the same broken text is not parsed again;
    // std::less<> lets the string_view key be looked up without building a string.
    thread_local std::map<std::string, std::unique_ptr<ParsedLayout>, std::less<>> cache;
    if (const auto found = cache.find(text); found != cache.end())
        return found->second.get();
    auto parsed = std::make_unique<ParsedLayout>();
    if (!parse_layout(text, *parsed))
        parsed.reset();
    // Clearing destroys every layout this thread got from the cache before, so a returned pointer
    // stays valid only until the cache next grows past the limit.
    if (cache.size() >= most_layouts)
        cache.clear();
    return cache.emplace(std::string(text), std::move(parsed)).first->second.get();
}

} // namespace vantrel::layout
