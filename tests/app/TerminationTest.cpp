// The window program ended by SIGTERM, SIGINT or SIGHUP, as `kill`, a
// terminal's Ctrl+C or a closed terminal end it: it closes as closing it
// does, keeping its placement, and ends with 128 + the signal's number.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
// Only a program that never gets there is waited for this long.
constexpr auto Patience = std::chrono::minutes(2);

// A scratch folder for the program's home, removed with what is in it.
class TScratch {
public:
    TScratch()
    {
        std::string name = (fs::temp_directory_path() / "mirvalto-termination-XXXXXX").string();
        if (mkdtemp(name.data()))
            path = name;
    }
    ~TScratch()
    {
        if (!path.empty())
            fs::remove_all(path);
    }
    fs::path path;
};

// The window program started with its home and configuration folder in
// `home`, on no display, with the three signals' default actions, as a
// shell that leaves them be starts it.
pid_t StartWindow(const fs::path& home)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        for (const int number : Signals)
            std::signal(number, SIG_DFL);
        execl(MIRVALTO_PROGRAM, MIRVALTO_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// Whether the process catches every one of the three, as /proc tells.
bool CatchesTheSignals(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0)
            continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        for (const int number : Signals)
            if ((caught & (1ULL << (number - 1))) == 0)
                return false;
        return true;
    }
    return false;
}

// The process's wait status once it has ended, or nothing while it runs.
std::optional<int> Ended(pid_t process)
{
    int status = 0;
    return waitpid(process, &status, WNOHANG) == process ? std::optional(status) : std::nullopt;
}

// Waits until `done` or the process ends, whichever comes first; false when
// neither came within the patience.
template <typename Done>
bool WaitFor(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Ends a program that the test gave up waiting for.
void Abandon(pid_t process)
{
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "<none>";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(Termination, EachSignalClosesTheWindowKeepingItsPlacement)
{
    for (const int number : Signals) {
        SCOPED_TRACE(strsignal(number));
        TScratch home;
        ASSERT_FALSE(home.path.empty());
        const pid_t program = StartWindow(home.path);
        ASSERT_GT(program, 0);
        std::optional<int> status;
        // The window is made once the program catches them.
        const bool caught = WaitFor([&] { return CatchesTheSignals(program) || (status = Ended(program)); });
        if (!caught)
            Abandon(program);
        ASSERT_TRUE(caught && !status) << "the program never came to catch the signals";
        ASSERT_EQ(kill(program, number), 0);
        if (!WaitFor([&] { return bool(status = Ended(program)); })) {
            Abandon(program);
            FAIL() << "the program did not end";
        }
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 128 + number);
        // The placement of a window that has none yet, on the offscreen screen.
        EXPECT_EQ(ReadFile(home.path / "config/mirvalto/mirvalto.ini"),
                  "[MainForm]\nTop=0\nLeft=0\nWidth=500\nHeight=300\nState=0\n");
    }
}

} // namespace
