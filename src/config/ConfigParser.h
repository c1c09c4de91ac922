// The layout file reader: turns `layout.ini` (and the files it includes) into a table of text
// values with typed lookups. Keys are looked up by hash; key order is only built when iterated.
// Files come through a replaceable reader so the asset file access can serve them.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mine {

class ConfigParser {
public:
    // Fills `bytes` with the whole file; false when it cannot be read.
    using Reader = std::function<bool(const std::string& path, std::string& bytes)>;

    ConfigParser();
    // Reads `path` at once unless it is empty.
    explicit ConfigParser(const std::string& path, Reader reader = {});

    // Replaces the file reader; an empty one restores the default, the engine's asset access.
    void setReader(Reader reader);

    // Reads a whole file into the table, merging with what is there. A missing file adds
    // nothing; the result is always true.
    bool init(const std::string& path);
    // One line without its line feed. True if it set an entry or was a (not refused) include.
    bool add_line(std::string_view line);

    bool parse(std::string_view key) const;
    // The stored text as it stands; references are not followed.
    bool parse(std::string_view key, std::string& out) const;
    // Typed lookups: a value naming another key resolves to that key's value, and the entry then
    // keeps the resolved text. False, with `out` unchanged, when the key is absent or its
    // references form a cycle.
    bool parse(std::string_view key, int16_t& out);
    bool parse(std::string_view key, int32_t& out);
    bool parse(std::string_view key, float& out);
    bool parse(std::string_view key, bool& out);

    // Memory only; nothing is written back. Empty keys (and empty text values) are ignored.
    void set(std::string_view key, std::string_view value);
    void set(std::string_view key, const char* value);
    void set(std::string_view key, int16_t value);
    void set(std::string_view key, int32_t value);
    void set(std::string_view key, float value);
    void set(std::string_view key, bool value);

    // Walks the table in byte-wise key order with one cursor shared by every parser. Once it
    // has passed the end it stays there: later calls return false even if entries are added.
    bool getNext(std::string& key, std::string& value);
    int getSize() const;

    const std::string& path() const { return mPath; }

    // Puts the shared cursor back before the very first call. Tests only.
    static void resetSharedCursorForTests();

private:
    // Offsets into mText; every key and value there is followed by a NUL so the C conversions
    // can read it in place. Text is only appended, never changed, so entries may share a value.
    struct Entry {
        size_t keyOffset = 0;
        size_t keyLength = 0;
        size_t valueOffset = 0;
        size_t valueLength = 0;
        size_t hash = 0;
    };
    // Open addressing with linear probing; `entry` is the index into mEntries plus one, 0 = free.
    struct Slot {
        uint32_t hashBits = 0;
        uint32_t entry = 0;
    };
    static constexpr size_t kNotFound = static_cast<size_t>(-1);
    // Files open at once, the top file included; deeper includes are refused.
    static constexpr size_t kMaxIncludeDepth = 10;
    // Size caps: one file, and one file with everything it includes (a hostile file cannot make
    // the reader take more memory or time than this). Past a cap the file is not read.
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;
    static constexpr size_t kMaxTotalBytes = size_t{16} << 20;

    std::string_view keyOf(const Entry& entry) const {
        return {mText.data() + entry.keyOffset, entry.keyLength};
    }
    std::string_view valueOf(const Entry& entry) const {
        return {mText.data() + entry.valueOffset, entry.valueLength};
    }
    const char* valueText(const Entry& entry) const { return mText.data() + entry.valueOffset; }

    bool mayBeKey(std::string_view text) const;
    size_t find(std::string_view key, size_t hash) const;
    size_t find(std::string_view key) const;
    void store(std::string_view key, std::string_view value);
    size_t appendText(std::string_view text);
    void insertSlot(size_t hash, uint32_t entry);
    void growSlots(size_t wanted);
    // The entry whose text a typed lookup converts, or kNotFound (absent or cyclic).
    size_t resolve(std::string_view key);
    bool include(std::string_view name);
    void sortKeys();

    std::vector<Entry> mEntries;
    std::string mPath;
    std::string mText;
    std::vector<Slot> mSlots;
    // The first bytes keys start with: most values (numbers) cannot be keys, and this says so
    // without a probe of the table.
    std::bitset<256> mKeyStarts;
    // Entry indices in key order; rebuilt when entries were added since the last walk.
    std::vector<uint32_t> mSorted;
    // Normalised names of the files being read, outermost first.
    std::vector<std::string> mOpenFiles;
    Reader mReader;
    // Bytes read by the current outermost init(), includes counted.
    size_t mBytesRead = 0;
};

} // namespace mine
