// Layout file parsing: line splitting, the line rules, includes relative to the including file,
// typed lookups that follow and remember references, and the one iteration cursor all parsers share.
// The odd corners (lost last line, kept carriage returns, no trailing comments) are relied on by data.
#include "config/ConfigParser.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace mine {

namespace {

// Game code reads files through the engine's asset access (absolute paths are used as given).
bool readAsset(const std::string& path, std::string& bytes) {
    return eng::FileUtils::getInstance().getContents(path, bytes);
}

// Only "." parts and doubled slashes are dropped: "a/../b" may go through a link, so it is left as
// written and a loop through such names ends at the depth bound instead.
std::string normalisedPath(std::string_view path) {
    std::string result;
    result.reserve(path.size());
    if (!path.empty() && path.front() == '/') result.push_back('/');
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (!result.empty() && result.back() != '/') result.push_back('/');
            result.append(part);
        }
        start = end + 1;
    }
    return result;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

uint32_t hashBits(size_t hash) {
    return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32);
}

size_t hashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// atoi's result. A plain decimal of up to nine digits cannot overflow and is read here; blanks,
// "+" and long numbers go to the C library, whose overflow behaviour is kept that way.
int toInt(const char* text) {
    const char* p = text;
    bool negative = *p == '-';
    if (negative) ++p;
    if (!isDigit(*p)) return std::atoi(text);
    int value = 0;
    for (int digits = 0; isDigit(*p); ++p, ++digits) {
        if (digits == 9) return std::atoi(text);
        value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

// strtod's result narrowed to float. Both read a decimal correctly rounded, so from_chars takes
// the common forms; blanks, "+", hexadecimal, infinities and NaN go to the C library.
float toFloat(const char* text, size_t length) {
    const char* p = text;
    const char* end = text + length;
    if (p != end && *p == '-') ++p;
    bool decimal = p != end && (isDigit(*p) || *p == '.') &&
                   !(p + 1 != end && *p == '0' && (p[1] == 'x' || p[1] == 'X'));
    double value = 0.0;
    if (decimal && std::from_chars(text, end, value).ec == std::errc()) return static_cast<float>(value);
    return static_cast<float>(std::strtod(text, nullptr));
}

template <typename T> void reserveMore(T& container, size_t extra) {
    size_t wanted = container.size() + extra;
    if (wanted > container.capacity()) container.reserve(std::max(wanted, container.capacity() * 2));
}

// The position of the next entry getNext hands out, as the key found there, so entries added
// behind it are not seen and entries added ahead of it are, as with an ordered-map iterator.
struct SharedCursor {
    bool started = false;
    bool atEnd = false;
    std::string nextKey;
};

SharedCursor& sharedCursor() {
    static SharedCursor cursor;
    return cursor;
}

} // namespace

ConfigParser::ConfigParser() : mReader(readAsset) {}

ConfigParser::ConfigParser(const std::string& path, Reader reader)
    : mReader(reader ? std::move(reader) : Reader(readAsset)) {
    if (!path.empty()) init(path);
}

void ConfigParser::setReader(Reader reader) {
    mReader = reader ? std::move(reader) : Reader(readAsset);
}

bool ConfigParser::init(const std::string& path) {
    mPath = path;
    std::string bytes;
    if (!mReader(path, bytes)) {
        // Nothing is added, as for an empty file, but a lost file would otherwise go unnoticed,
        // its keys simply missing.
        if (mOpenFiles.empty())
            eng::log("layout: cannot read %s", path.c_str());
        else
            eng::log("layout: cannot read %s, included from %s", path.c_str(), mOpenFiles.back().c_str());
        return true;
    }
    // A file that includes another many times, each of which does the same, would otherwise
    // multiply its size by the fan-out at every level.
    if (mOpenFiles.empty()) mBytesRead = 0;
    if (bytes.size() > kMaxFileBytes || mBytesRead + bytes.size() > kMaxTotalBytes) {
        eng::log("layout: %s is past the size limit (%zu bytes a file, %zu with its includes); not read",
                 path.c_str(), kMaxFileBytes, kMaxTotalBytes);
        return true;
    }
    mBytesRead += bytes.size();

    // Room for every line up front, so reading does not regrow the table line by line.
    size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    reserveMore(mEntries, lines);
    reserveMore(mText, bytes.size() + lines);
    growSlots(mEntries.size() + lines);

    mOpenFiles.push_back(normalisedPath(path));
    // Text after the last line feed is not a line; a carriage return stays in its line.
    std::string_view rest(bytes);
    size_t unreadable = 0;
    for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        const std::string_view line = rest.substr(0, end);
        // Comments, blank and indented lines are skipped by rule; anything else that sets
        // nothing is damage worth naming.
        if (!add_line(line) && !line.empty() && line[0] != '#' && !isBlank(line[0]) &&
            !line.starts_with("@include"))
            ++unreadable;
        rest.remove_prefix(end + 1);
    }
    mOpenFiles.pop_back();
    if (unreadable > 0)
        eng::log("layout: %s has %zu lines that are not key = value; skipped", path.c_str(), unreadable);
    if (!rest.empty())
        eng::log("layout: %s ends without a line feed; its last line is not read", path.c_str());
    return true;
}

bool ConfigParser::add_line(std::string_view line) {
    const size_t size = line.size();
    if (size == 0 || line[0] == '#') return false;

    size_t first = 0;
    while (first < size && isBlank(line[first]))
        ++first;
    if (first == size || line[first] == '#') return false;

    // The key ends at the first blank or "="; one at or before the first non-blank (an indented
    // line, or one starting with "=") gives no key.
    size_t split = 0;
    while (split < size && !isBlank(line[split]) && line[split] != '=')
        ++split;
    if (split == size || split <= first) return false;
    std::string_view key = line.substr(0, split);

    size_t equals = split;
    while (equals < size && line[equals] != '=')
        ++equals;
    if (equals == size) return false;

    size_t start = equals + 1;
    while (start < size && (isBlank(line[start]) || line[start] == '='))
        ++start;
    if (start == size) return false;

    // Blanks and "#" inside or after the value belong to it; tab, line ends and "=" end it.
    size_t end = start;
    while (end < size && line[end] != '\t' && line[end] != '\n' && line[end] != '\r' && line[end] != '=')
        ++end;
    if (end == start) return false;
    std::string_view value = line.substr(start, end - start);

    if (key == "@include") return include(value);
    store(key, value);
    return true;
}

bool ConfigParser::include(std::string_view name) {
    std::string target;
    size_t slash = mPath.rfind('/');
    if (slash != std::string::npos) target.assign(mPath, 0, slash + 1);
    target.append(name);

    std::string normal = normalisedPath(target);
    if (std::find(mOpenFiles.begin(), mOpenFiles.end(), normal) != mOpenFiles.end()) {
        eng::log("layout: %s includes %s, which is already being read; include skipped", mPath.c_str(),
                 target.c_str());
        return false;
    }
    if (mOpenFiles.size() >= kMaxIncludeDepth) {
        eng::log("layout: includes nested more than %zu deep at %s; include skipped", kMaxIncludeDepth,
                 target.c_str());
        return false;
    }
    std::string saved = std::move(mPath);
    init(target);
    mPath = std::move(saved);
    return true;
}

bool ConfigParser::parse(std::string_view key) const {
    return find(key) != kNotFound;
}

bool ConfigParser::parse(std::string_view key, std::string& out) const {
    size_t index = find(key);
    if (index == kNotFound) return false;
    out.assign(valueOf(mEntries[index]));
    return true;
}

bool ConfigParser::parse(std::string_view key, int16_t& out) {
    size_t index = resolve(key);
    if (index == kNotFound) return false;
    out = static_cast<int16_t>(toInt(valueText(mEntries[index])));
    return true;
}

bool ConfigParser::parse(std::string_view key, int32_t& out) {
    size_t index = resolve(key);
    if (index == kNotFound) return false;
    out = toInt(valueText(mEntries[index]));
    return true;
}

bool ConfigParser::parse(std::string_view key, float& out) {
    size_t index = resolve(key);
    if (index == kNotFound) return false;
    const Entry& entry = mEntries[index];
    out = toFloat(valueText(entry), entry.valueLength);
    return true;
}

bool ConfigParser::parse(std::string_view key, bool& out) {
    size_t index = resolve(key);
    if (index == kNotFound) return false;
    out = toInt(valueText(mEntries[index])) != 0;
    return true;
}

size_t ConfigParser::resolve(std::string_view key) {
    const size_t head = find(key);
    if (head == kNotFound) return kNotFound;

    // Follow values that name other keys. Without a cycle no entry comes twice, so a walk of more
    // steps than there are entries has met one.
    size_t last = head;
    size_t steps = 0;
    for (;;) {
        const Entry& entry = mEntries[last];
        std::string_view value = valueOf(entry);
        if (value == keyOf(entry) || !mayBeKey(value)) break;
        size_t next = find(value);
        if (next == kNotFound) break;
        if (++steps > mEntries.size()) {
            eng::log("layout: the references from %.*s form a cycle", static_cast<int>(key.size()),
                     key.data());
            return kNotFound;
        }
        last = next;
    }

    // Each entry on the way keeps the final text, as if each had been looked up in turn.
    for (size_t index = head; index != last;) {
        Entry& entry = mEntries[index];
        size_t next = find(valueOf(entry));
        entry.valueOffset = mEntries[last].valueOffset;
        entry.valueLength = mEntries[last].valueLength;
        index = next;
    }
    return last;
}

void ConfigParser::set(std::string_view key, std::string_view value) {
    if (key.empty() || value.empty()) return;
    store(key, value);
}

void ConfigParser::set(std::string_view key, const char* value) {
    set(key, value ? std::string_view(value) : std::string_view());
}

void ConfigParser::set(std::string_view key, int16_t value) {
    set(key, static_cast<int32_t>(value));
}

void ConfigParser::set(std::string_view key, int32_t value) {
    if (key.empty()) return;
    char text[16];
    int length = std::snprintf(text, sizeof text, "%d", value);
    store(key, std::string_view(text, static_cast<size_t>(length)));
}

void ConfigParser::set(std::string_view key, float value) {
    if (key.empty()) return;
    // "%f" of the largest float has 39 digits before the point.
    char text[64];
    int length = std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    store(key, std::string_view(text, static_cast<size_t>(length)));
}

void ConfigParser::set(std::string_view key, bool value) {
    if (key.empty()) return;
    store(key, value ? "1" : "0");
}

bool ConfigParser::getNext(std::string& key, std::string& value) {
    SharedCursor& cursor = sharedCursor();
    if (cursor.atEnd) return false;
    sortKeys();
    size_t position = 0;
    if (cursor.started) {
        auto before = [this](uint32_t index, std::string_view wanted) {
            return keyOf(mEntries[index]) < wanted;
        };
        position = static_cast<size_t>(
            std::lower_bound(mSorted.begin(), mSorted.end(), std::string_view(cursor.nextKey), before) -
            mSorted.begin());
    }
    cursor.started = true;
    if (position >= mSorted.size()) {
        cursor.atEnd = true;
        return false;
    }
    const Entry& entry = mEntries[mSorted[position]];
    key.assign(keyOf(entry));
    value.assign(valueOf(entry));
    if (position + 1 < mSorted.size())
        cursor.nextKey.assign(keyOf(mEntries[mSorted[position + 1]]));
    else
        cursor.atEnd = true;
    return true;
}

int ConfigParser::getSize() const {
    return static_cast<int>(mEntries.size());
}

void ConfigParser::resetSharedCursorForTests() {
    sharedCursor() = SharedCursor();
}

void ConfigParser::sortKeys() {
    // Entries are never removed, so a changed count means new keys.
    if (mSorted.size() == mEntries.size()) return;
    mSorted.resize(mEntries.size());
    std::iota(mSorted.begin(), mSorted.end(), 0u);
    std::sort(mSorted.begin(), mSorted.end(),
              [this](uint32_t a, uint32_t b) { return keyOf(mEntries[a]) < keyOf(mEntries[b]); });
}

bool ConfigParser::mayBeKey(std::string_view text) const {
    return !text.empty() && mKeyStarts.test(static_cast<unsigned char>(text.front()));
}

size_t ConfigParser::find(std::string_view key) const {
    return find(key, hashOf(key));
}

size_t ConfigParser::find(std::string_view key, size_t hash) const {
    if (mSlots.empty()) return kNotFound;
    const size_t mask = mSlots.size() - 1;
    const uint32_t bits = hashBits(hash);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = mSlots[i];
        if (slot.entry == 0) return kNotFound;
        if (slot.hashBits == bits) {
            const Entry& entry = mEntries[slot.entry - 1];
            if (entry.keyLength == key.size() &&
                std::memcmp(mText.data() + entry.keyOffset, key.data(), key.size()) == 0)
                return slot.entry - 1;
        }
    }
}

void ConfigParser::store(std::string_view key, std::string_view value) {
    const size_t hash = hashOf(key);
    const size_t index = find(key, hash);
    if (index != kNotFound) {
        // The old text stays in mText: another entry may share it after a resolved reference.
        size_t offset = appendText(value);
        mEntries[index].valueOffset = offset;
        mEntries[index].valueLength = value.size();
        return;
    }
    assert(mEntries.size() < UINT32_MAX);
    growSlots(mEntries.size() + 1);
    Entry entry;
    entry.keyOffset = appendText(key);
    entry.keyLength = key.size();
    entry.valueOffset = appendText(value);
    entry.valueLength = value.size();
    entry.hash = hash;
    mEntries.push_back(entry);
    mKeyStarts.set(static_cast<unsigned char>(key.front()));
    insertSlot(hash, static_cast<uint32_t>(mEntries.size()));
}

size_t ConfigParser::appendText(std::string_view text) {
    size_t offset = mText.size();
    mText.append(text);
    mText.push_back('\0');
    return offset;
}

void ConfigParser::insertSlot(size_t hash, uint32_t entry) {
    const size_t mask = mSlots.size() - 1;
    size_t i = hash & mask;
    while (mSlots[i].entry != 0)
        i = (i + 1) & mask;
    mSlots[i] = Slot{hashBits(hash), entry};
}

void ConfigParser::growSlots(size_t wanted) {
    // At most half full, so probes stay short and always meet a free slot.
    if (wanted * 2 <= mSlots.size()) return;
    size_t size = 16;
    while (size < wanted * 2)
        size *= 2;
    mSlots.assign(size, Slot());
    for (size_t i = 0; i < mEntries.size(); ++i)
        insertSlot(mEntries[i].hash, static_cast<uint32_t>(i + 1));
}

} // namespace mine
