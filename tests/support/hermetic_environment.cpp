// Linked into every test program: before main, the process gets a folder of
// its own for each place the tools read or write outside the test's files (the
// runtime folder with the interface locks, home, the user's data, state,
// configuration and cache, and system data folders that hold nothing), so that
// a window, a lock, an installed package or a user database on the machine
// never changes a result. Children started by the tests inherit it.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class HermeticEnvironment {
 public:
  HermeticEnvironment() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tavo-env-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
      std::perror("tavo tests: cannot make a private environment folder");
      std::abort();
    }
    root_ = pattern;
    place("XDG_RUNTIME_DIR", "runtime");
    place("HOME", "home");
    place("XDG_DATA_HOME", "home/.local/share");
    place("XDG_STATE_HOME", "home/.local/state");
    place("XDG_CONFIG_HOME", "home/.config");
    place("XDG_CACHE_HOME", "home/.cache");
    place("XDG_DATA_DIRS", "system-data");
    place("XDG_CONFIG_DIRS", "system-config");
    ::chmod((root_ / "runtime").c_str(), 0700);
    ::unsetenv("TAVO_DATA_DIR");
    ::unsetenv("TAVO_SIMULATED_WIRE");
    ::setenv("TAVO_AUDIO", "none", 1);
    ::setenv("TAVO_INTERFACE", "none", 1);
  }
  ~HermeticEnvironment() {
    // A forked child that ends through exit() leaves the folders to its parent.
    if (::getpid() != owner_) return;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  HermeticEnvironment(const HermeticEnvironment&) = delete;
  HermeticEnvironment& operator=(const HermeticEnvironment&) = delete;

 private:
  void place(const char* variable, const char* folder) {
    const std::filesystem::path dir = root_ / folder;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    ::setenv(variable, dir.c_str(), 1);
  }

  std::filesystem::path root_;
  pid_t owner_ = ::getpid();
};

const HermeticEnvironment environment;

}  // namespace
