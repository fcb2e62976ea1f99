#pragma once
// One sequential file of records on a POSIX descriptor. Records are written with CR LF and read
// with LF or CR LF; a last line without a line end is a record. Reads and writes are buffered,
// so files of tens of megabytes go through line by line quickly. Every operation returns the
// status as the IOS word holds it (0, -1 at end of file, > 0 failure); nothing here ever ends
// the program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_bytes.h"
#include "common/record_stream.h"

namespace vantrel {

// The longest file name a name field holds (bytes, trailing blanks not counted).
inline constexpr std::size_t max_name_length = 260;

// True when the name, without its trailing blanks, fits a name field. A longer name is refused
// by every file operation: cutting it would name another file.
bool fits_name_field(std::string_view name);

// The name without its trailing blanks into path, or the failure that refuses it: an empty name,
// one with a NUL, or one too long for a name field.
int checked_name(std::string_view name, std::string& path);

// "new" (new_file) creates the file and fails when something of that name exists.
enum class OpenStatus { old, replace, unknown, new_file };

struct OpenMode {
    OpenStatus status = OpenStatus::unknown;
    bool read_only = false;
    bool append = false;     // writes follow the last record
    // Holds an exclusive lock on the file while it is open: the open fails while another holder
    // has it, and a "replace" empties the file only once the lock is held (the single-instance
    // guard of the held log file).
    bool exclusive = false;
    // For a file opened to be read: its records end at the size it had at open, or at the last
    // line end within its first read_limit bytes when it was larger, so that a file that grows
    // while it is read, or one of any size, costs no more than that to read. No limit: -1.
    std::int64_t read_limit = -1;
};

// Failures of our own; any other positive status is the system's error number (errno).
namespace ios_error {
inline constexpr int bad_unit = 5001;        // unit number outside 1..100
inline constexpr int not_open = 5002;        // read or write on a closed unit
inline constexpr int name_too_long = 5003;   // more than max_name_length bytes
inline constexpr int bad_name = 5004;        // empty name, or one holding a NUL byte
inline constexpr int read_only = 5005;       // write on a file opened for reading only
inline constexpr int not_seekable = 5006;    // backspace on a pipe or device
inline constexpr int in_use = 5007;          // another copy of the program is writing the file
inline constexpr int not_regular = 5008;     // a pipe, device or socket where a file is read or written
inline constexpr int no_kept_copy = 5009;    // a file to be written in place whose contents cannot be kept
inline constexpr int foreign_link = 5010;    // another user's link in a sticky folder every user may write
inline constexpr int unsettled_set = 5011;   // a killed set whose files are not as its marker records them
} // namespace ios_error

// A short reason for a failure status, to be shown after the file name in a message.
std::string ios_reason(int ios);

class RecordFile final : public RecordSource, public RecordSink {
public:
    RecordFile() = default;
    ~RecordFile() override;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens the file (the name without trailing blanks) positioned before its first record, or
    // after its last with append. "old" needs the file; "replace" creates or empties it;
    // "unknown" opens an existing file or creates a missing one; "new" creates a missing one. Without read_only a file that
    // may only be read is opened for reading, and a write to it fails. A file that may be written or
    // created is reached through links as every writer reaches it: another user's link in a shared
    // folder gives ios_error::foreign_link (common/final_file.h). The file must be closed.
    // A file opened read_only is read, so it must be a plain file: a pipe, device or socket in its
    // place is refused (ios_error::not_regular) without waiting for a writer or reading a byte.
    int open(std::string_view name, OpenMode mode);
    // Takes over a descriptor open for writing, under the given name (for messages and steps),
    // positioned at the byte offset. The name belongs to whoever made the descriptor: a close
    // with delete_file drops what is buffered and leaves the name alone.
    int adopt(int descriptor, std::string name, std::int64_t position);
    // Writes what is buffered and closes; with delete_file the file is removed instead. A failed
    // write (now or earlier, even one whose status went unasked), flush or close returns > 0.
    // Closing a closed file does nothing and returns 0.
    int close(bool delete_file = false);

    bool is_open() const { return fd_ >= 0; }
    // The absolute form of the name it was opened with; empty when closed.
    const std::string& full_name() const { return full_name_; }

    // The next record without its line end; -1 at end of file (again on every further read).
    int read_record(std::string& record) { return read_record(record, RecordKeeping{}); }
    // The same, keeping of the record what the reader keeps; cut, when given, tells whether
    // something other than blanks lies past what was kept (RecordAssembly::cut).
    int read_record(std::string& record, const RecordKeeping& keeping, bool* cut = nullptr);
    // Writes one record after the current position; anything that followed it is cut off, so
    // the record written last is the last record of the file. After a last record without a
    // line end that line end (CR LF) is written first.
    int write_record(std::string_view record);
    // Before the first record.
    int rewind();
    // Before the record just read (or written), so the next read reads it again. After a read
    // met end of file, before the end of file: the next read meets it again and a write appends.
    // At the start it does nothing.
    int backspace();
    // Writes what is buffered.
    int flush();
    // The bytes that the read limit leaves unread, of the file as it was at open: 0 without a
    // limit or for a file within it. Where the reader's padding ends the file, the padding past
    // the limit (and line ends between) is its end, not unread. Fails (> 0) when the file cannot
    // be read to tell.
    int unread_bytes(std::int64_t& bytes, const RecordKeeping& keeping = {});

    int next_record(std::string& record) override { return read_record(record); }
    int put_record(std::string_view record) override { return write_record(record); }

private:
    int start_writing();
    int stop_writing();
    int write_buffered();
    int fill_read_buffer(std::int64_t offset);
    int read_at(std::int64_t offset, char* data, std::size_t size, std::size_t& got);
    int find_line_end_before(std::int64_t end, std::int64_t& found);
    int find_padding_start(std::int64_t end_of_file, std::int64_t& start);
    int scan_end_padding(std::int64_t end_of_file, std::int64_t floor, std::int64_t& start, bool& text_met);
    int find_limited_end(std::int64_t& end);
    int find_text_end(const RecordKeeping& keeping, std::int64_t& end);
    void forget();

    int fd_ = -1;
    bool writable_ = false;
    bool seekable_ = false;
    bool owns_name_ = true;
    std::string full_name_;

    std::int64_t position_ = 0;     // byte offset of the next record
    bool at_end_ = false;           // the last read met end of file
    std::int64_t padding_start_ = -1;   // where the padding that ends the file begins; -1: not looked for
    std::int64_t read_limit_ = -1;      // of the open mode
    std::int64_t size_at_open_ = 0;
    std::int64_t limited_end_ = -1;     // where the read limit ends the records; -1: not looked for

    std::vector<char> read_buffer_;
    std::int64_t read_buffer_offset_ = 0;
    std::size_t read_buffer_size_ = 0;

    bool writing_ = false;          // records since the last read or positioning go to the buffer
    std::string write_buffer_;
    std::int64_t write_buffer_offset_ = 0;
    int write_error_ = 0;           // the first failed write, reported again at close
};

} // namespace vantrel
