// Differential fuzz target: the engine against a naive reference model.
//
// The input becomes a merge request:
//   byte 0  mode 1 to 6          byte 1  header count H (0 to 4)
//   byte 2  spacing count k (0 to 3, bits 0-1); bit 2: lines end with LF
//           instead of CR LF; bit 3: a name line before each file's text
//   byte 3  bit i: file i is selected; bit 4 + i: file i (0 or 1) starts
//           with filler
//   byte 4  which filler, and how far its end falls from a block boundary
//   rest    the files' bytes, separated by 0xFF (at most five files)
// Filler makes a file's own bytes straddle the first read-block boundary, so
// split CR LF pairs and long lines are reached with short inputs.
//
// Any difference from the reference merge's bytes, or any message other than
// the completion message (or, for text its mark calls invalid, the failure
// that names it), aborts.
#include "merge/line_copy.h"
#include "merge/merge_command.h"
#include "merge/merge_view.h"
#include "merge/base/outcome_text.h"
#include "support/reference_merge.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {


constexpr std::size_t kMaxFiles = 5;

struct Request {
    int mode = 1;
    int header = 0;
    int spacing = 0;
    quorvel::test::ReferenceForm form;
    std::vector<std::string> files;
    std::vector<bool> selected;
};

// One of 30 fillers, built once: 5 patterns, ending 1 to 6 bytes before
// the block boundary.
const std::string &Filler(unsigned choice)
{
    static std::map<unsigned, std::string> made;
    choice %= 30;
    std::string &filler = made[choice];
    if (filler.empty()) {
        static constexpr std::string_view pieces[] = {"x", "ab\r\n", "cd\n", "e\r", "\r\n"};
        const std::string_view piece = pieces[choice % 5];
        const std::size_t size = quorvel::kBlockSize - 1 - choice / 5;
        while (filler.size() < size)
            filler += piece;
        filler.resize(size);
    }
    return filler;
}

Request Decode(const std::uint8_t *data, std::size_t size)
{
    Request request;
    if (size < 5)
        return request;
    request.mode = 1 + data[0] % 6;
    request.header = data[1] % 5;
    request.spacing = data[2] % 4;
    request.form = {.lf = (data[2] & 4) != 0, .fileNames = (data[2] & 8) != 0};
    const unsigned flags = data[3];

    std::string current;
    auto addFile = [&] {
        const std::size_t i = request.files.size();
        request.selected.push_back((flags >> i) & 1u);
        const bool filled = i < 2 && ((flags >> (4 + i)) & 1u);
        request.files.push_back(filled ? Filler(data[4]) + current : current);
        current.clear();
    };
    for (std::size_t i = 5; i < size; ++i) {
        if (data[i] == 0xFF && request.files.size() + 1 < kMaxFiles)
            addFile();
        else
            current += static_cast<char>(data[i]);
    }
    addFile();
    return request;
}

// Keeps the messages; the rest of the window has nothing to check here.
class MessageView : public quorvel::MergeView {
public:
    std::vector<std::string> messages;

    void finished(const quorvel::MergeOutcome &outcome) override
    {
        switch (outcome.end) {
        case quorvel::MergeOutcome::End::Completed:
            messages.push_back(quorvel::CompletionText(outcome.mergedFilePath));
            return;
        case quorvel::MergeOutcome::End::NotStarted:
            messages.push_back(quorvel::CountProblemText(outcome.countProblem));
            return;
        case quorvel::MergeOutcome::End::Failed:
            messages.push_back(quorvel::ProblemText(outcome.problem));
            return;
        case quorvel::MergeOutcome::End::Cancelled: messages.push_back("cancelled"); return;
        case quorvel::MergeOutcome::End::HeadersDiffer: messages.push_back("headers differ"); return;
        }
    }
};

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "merge_fuzz: %s\n", what);
    std::abort();
}

// The run's own directory, removed with what is in it when the process exits.
class RunDirectory {
public:
    RunDirectory()
    {
        // Memory-backed where there is one: the files are rewritten every run.
        char shm[] = "/dev/shm/quorvel-fuzz-XXXXXX";
        char tmp[] = "/tmp/quorvel-fuzz-XXXXXX";
        if (::mkdtemp(shm))
            path = shm;
        else if (::mkdtemp(tmp))
            path = tmp;
        else
            Fail("cannot make a temporary directory");
    }
    ~RunDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string path;
};

const std::string &Directory()
{
    static const RunDirectory directory;
    return directory.path;
}

void WriteFile(const std::string &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        Fail("cannot write an input file");
    ::close(fd);
}

std::string ReadFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail("the merged file is missing");
    std::string bytes;
    char chunk[65536];
    for (ssize_t count; (count = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<std::size_t>(count));
    ::close(fd);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Request request = Decode(data, size);
    const std::string &directory = Directory();

    quorvel::MergeSettings settings;
    settings.Directory = directory;
    for (std::size_t f = 0; f < request.files.size(); ++f) {
        // Built up in steps: g++ 12 warns falsely (-Wrestrict) on "f" + to_string(f).
        std::string name = "f";
        name += std::to_string(f) + ".txt";
        WriteFile(directory + "/" + name, request.files[f]);
        settings.Entries.push_back({name, request.selected[f]});
    }
    quorvel::test::SetMode(settings, request.mode, std::to_string(request.header),
                           std::to_string(request.spacing));
    settings.LineEnds = request.form.lf ? quorvel::LineEnd::Lf : quorvel::LineEnd::CrLf;
    settings.FileNameLines = request.form.fileNames;

    MessageView view;
    quorvel::MergeSelectedFiles(settings, view);

    const std::string output = directory + "/merged file0.txt";
    // A selected file whose mark names an encoding its text breaks (the
    // last file may hold any byte) fails the merge at the first such file,
    // and nothing is left.
    for (std::size_t f = 0; f < request.files.size(); ++f) {
        if (!request.selected[f] || quorvel::test::ReferenceText(request.files[f]))
            continue;
        const std::string failure = "Cannot read " + directory + "/" + settings.Entries[f].FileName
                                    + ": not valid "
                                    + quorvel::test::ReferenceEncodingName(request.files[f])
                                    + " text";
        if (view.messages != std::vector<std::string>{failure})
            Fail(view.messages.empty() ? "no message" : view.messages.front().c_str());
        if (::access(output.c_str(), F_OK) == 0)
            Fail("a merged file was left after a failed merge");
        return 0;
    }
    if (view.messages != std::vector<std::string>{"All selected text files have been merged to " + output})
        Fail(view.messages.empty() ? "no message" : view.messages.front().c_str());
    const std::string merged = ReadFile(output);
    ::unlink(output.c_str());
    std::vector<quorvel::test::ReferenceFile> files;
    for (std::size_t f = 0; f < request.files.size(); ++f)
        files.push_back({request.files[f], request.selected[f], settings.Entries[f].FileName});
    const std::string expected = quorvel::test::ReferenceMerge(
        files, request.mode, request.header, request.spacing, request.form);
    if (merged != expected) {
        std::fprintf(stderr, "mode %d header %d spacing %d: %zu bytes merged, %zu expected\n",
                     request.mode, request.header, request.spacing, merged.size(),
                     expected.size());
        Fail("the merged bytes differ from the reference");
    }
    return 0;
}
