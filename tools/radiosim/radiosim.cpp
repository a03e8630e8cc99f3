// radiosim: the radio's side of the programming protocol on a pseudo-terminal.
//
// It holds a 16 KiB memory, answers the handshake ("PROGRAM" or the factory
// command word), the identity request, block reads and writes and "END", and
// on request misbehaves the ways a cable or a radio does. Every frame in both
// directions goes to the transcript, one line each:
//
//   < PROGRAM            the program sent the handshake
//   > ZB                 the radio answered it
//   < R 0010             a read request for block 0x0010
//   > W 0010 badsum      the answer, with the fault applied (written once it
//                        is on the line; an answer held back, "late", when
//                        the holding starts)
//   < W 0100             a data frame the program wrote
//   > ACK / > NAK        0x06 / 0x0A
//   > -                  no answer (silent)
//
// The slave side of the pseudo-terminal is printed on the first line of
// standard output ("PTY /dev/pts/N") and, with --link, made reachable under a
// fixed path.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMemorySize = 0x4000;
constexpr int kBlock = 16;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x0A;
constexpr int kBandCodeAddress = 0x0017;
constexpr int kPasswordAddress = 0x004C;
// Bytes a partial frame may wait for the rest before it counts as noise.
constexpr int kPartialFrameMs = 500;

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) {
  gStop = 1;
}

enum class FaultKind {
  Silent,
  Late,
  Joined,
  BadSum,
  BadAddr,
  BadLen,
  NoAck,
  Split,
  Resend,
  Garbage,
  Extra,
  Die
};

struct Fault {
  FaultKind kind;
  int arg = 0;          // milliseconds or a byte count
  std::string selector; // program, factory, ident, end, read, write, any, frame, every
  int address = -1;     // read:ADDR / write:ADDR
  int frameNumber = 0;  // frame:N, every:N
  int count = 1;        // -1: always
};

struct Options {
  std::string memoryFile;
  std::string saveFile;
  std::string model = "KT-36";
  std::string firmware = "V100";
  int band = -1;
  int features = 0;
  bool killed = false;
  bool stunned = false;
  std::optional<std::string> password;
  std::string testDataHex;
  std::string factoryWord = "FACTORY";
  bool paced = false;
  int delayMs = 0;
  std::vector<Fault> faults;
  std::string transcript;
  std::string link;
};

constexpr const char *kUsage =
    "usage: radiosim [options]   (prints \"PTY /dev/pts/N\" and serves that terminal)\n"
    "  --memory FILE        16 KiB memory to start from (else an empty radio)\n"
    "  --save FILE          write the memory there after every END and at exit\n"
    "  --model TEXT --firmware TEXT --band N --features N --killed --stunned\n"
    "                       what the identity reply says (KT-36, V100, band byte 0x17,\n"
    "                       feature byte, kill bits)\n"
    "  --password TEXT      password bytes 0x004C..0x004F\n"
    "  --test-data HEX32    the 16 factory test bytes at 0x0000\n"
    "  --factory-word WORD  the seven-letter factory command word\n"
    "  --paced              bytes take their 9600-baud wire time; --delay MS: every\n"
    "                       answer that much later\n"
    "  --fault KIND[=ARG]@SELECTOR[#COUNT]   misbehave (repeatable)\n"
    "      kinds: silent late=MS joined[=MS] badsum badaddr badlen noack split=MS\n"
    "             resend garbage=N extra die\n"
    "      late and split keep taking in what the program sends meanwhile and answer\n"
    "      it right after (a late acknowledgement, then at once the one for the frame\n"
    "      sent again); joined holds the answer back (at least MS) until the program\n"
    "      sends its next frame, typically the same one again after its time-out, and\n"
    "      hands both answers over in one piece, as an adapter passes on what it\n"
    "      gathered (alone after a second without a next answer); resend answers\n"
    "      0x0A and leaves the memory as it was\n"
    "      selectors: program factory ident end read write read:ADDR write:ADDR any\n"
    "             frame:N (the N-th frame received, from 1) every:N (the N-th, 2N-th,\n"
    "             ... frame); COUNT a number or *\n"
    "  --transcript FILE    one line per frame in either direction\n"
    "  --link PATH          a fixed path (symbolic link) for the terminal\n";

[[noreturn]] void usage(const char *why) {
  std::fprintf(stderr, "radiosim: %s\n%s", why, kUsage);
  std::exit(2);
}

int parseInt(const std::string &text, const char *what) {
  char *end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 0);
  if (errno || end == text.c_str() || *end)
    usage((std::string("bad number for ") + what + ": " + text).c_str());
  return static_cast<int>(v);
}

Fault parseFault(const std::string &text) {
  Fault f{};
  const auto at = text.find('@');
  if (at == std::string::npos)
    usage(("fault without @SELECTOR: " + text).c_str());
  std::string kind = text.substr(0, at);
  std::string sel = text.substr(at + 1);
  if (const auto hash = sel.find('#'); hash != std::string::npos) {
    const std::string count = sel.substr(hash + 1);
    f.count = count == "*" ? -1 : parseInt(count, "fault count");
    sel = sel.substr(0, hash);
  }
  if (const auto eq = kind.find('='); eq != std::string::npos) {
    f.arg = parseInt(kind.substr(eq + 1), "fault argument");
    kind = kind.substr(0, eq);
  }
  static const std::pair<const char *, FaultKind> kinds[] = {
      {"silent", FaultKind::Silent},   {"late", FaultKind::Late},
      {"joined", FaultKind::Joined},   {"badsum", FaultKind::BadSum},
      {"badaddr", FaultKind::BadAddr}, {"badlen", FaultKind::BadLen},
      {"noack", FaultKind::NoAck},     {"split", FaultKind::Split},
      {"resend", FaultKind::Resend},   {"garbage", FaultKind::Garbage},
      {"extra", FaultKind::Extra},     {"die", FaultKind::Die}};
  bool known = false;
  for (const auto &[name, k] : kinds) {
    if (kind == name) {
      f.kind = k;
      known = true;
    }
  }
  if (!known)
    usage(("unknown fault: " + kind).c_str());
  if (const auto colon = sel.find(':'); colon != std::string::npos) {
    const std::string value = sel.substr(colon + 1);
    sel = sel.substr(0, colon);
    if (sel == "frame" || sel == "every")
      f.frameNumber = parseInt(value, "frame number");
    else
      f.address = parseInt(value.rfind("0x", 0) == 0 ? value : "0x" + value, "address");
  }
  static const char *selectors[] = {"program", "factory", "ident", "end",  "read",
                                    "write",   "any",     "frame", "every"};
  if (std::none_of(std::begin(selectors), std::end(selectors),
                   [&](const char *s) { return sel == s; }))
    usage(("unknown selector: " + sel).c_str());
  f.selector = sel;
  if (f.kind == FaultKind::Garbage && f.arg <= 0)
    f.arg = 5;
  if (sel == "every" && f.frameNumber < 1)
    usage("every:N takes a number from 1");
  return f;
}

Options parseOptions(int argc, char **argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc)
        usage(("missing value for " + a).c_str());
      return argv[++i];
    };
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (a == "--memory")
      o.memoryFile = value();
    else if (a == "--save")
      o.saveFile = value();
    else if (a == "--model")
      o.model = value();
    else if (a == "--firmware")
      o.firmware = value();
    else if (a == "--band")
      o.band = parseInt(value(), "band");
    else if (a == "--features")
      o.features = parseInt(value(), "features");
    else if (a == "--killed")
      o.killed = true;
    else if (a == "--stunned")
      o.stunned = true;
    else if (a == "--password")
      o.password = value();
    else if (a == "--test-data")
      o.testDataHex = value();
    else if (a == "--factory-word")
      o.factoryWord = value();
    else if (a == "--paced")
      o.paced = true;
    else if (a == "--delay")
      o.delayMs = parseInt(value(), "delay");
    else if (a == "--fault")
      o.faults.push_back(parseFault(value()));
    else if (a == "--transcript")
      o.transcript = value();
    else if (a == "--link")
      o.link = value();
    else
      usage(("unknown option " + a).c_str());
  }
  if (o.factoryWord.size() != 7)
    usage("the factory word has seven letters");
  return o;
}

std::string hex4(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
  return buf;
}

class Radio {
public:
  Radio(Options o, int master) : o_(std::move(o)), fd_(master) {
    mem_.assign(kMemorySize, 0x00);
    // A radio without channels or list entries: its bitmaps say "absent".
    std::fill(mem_.begin() + 0x0100, mem_.begin() + 0x0140, 0xFF);
    std::fill(mem_.begin() + 0x0260, mem_.begin() + 0x0270, 0xFF);
    std::fill(mem_.begin() + 0x0380, mem_.begin() + 0x03A0, 0xFF);
    mem_[kBandCodeAddress] = 1;
    if (!o_.memoryFile.empty()) {
      if (FILE *f = std::fopen(o_.memoryFile.c_str(), "rb")) {
        const size_t n = std::fread(mem_.data(), 1, mem_.size(), f);
        (void)n;
        std::fclose(f);
      }
    }
    if (o_.band >= 0)
      mem_[kBandCodeAddress] = static_cast<std::uint8_t>(o_.band);
    if (o_.password) {
      for (int i = 0; i < 4; ++i)
        mem_[kPasswordAddress + i] = i < static_cast<int>(o_.password->size())
                                         ? static_cast<std::uint8_t>((*o_.password)[i])
                                         : 0x00;
    }
    if (!o_.testDataHex.empty()) {
      if (o_.testDataHex.size() != 32)
        usage("--test-data takes 32 hexadecimal digits");
      for (int i = 0; i < 16; ++i)
        mem_[i] =
            static_cast<std::uint8_t>(std::stoi(o_.testDataHex.substr(i * 2, 2), nullptr, 16));
    }
    if (!o_.transcript.empty()) {
      log_ = std::fopen(o_.transcript.c_str(), "w");
      if (!log_)
        usage(("cannot write the transcript " + o_.transcript).c_str());
    }
  }
  ~Radio() {
    save();
    if (log_)
      std::fclose(log_);
  }

  // Paced: the program's bytes take their wire time too; the radio answers
  // only once the last of them would have crossed the line.
  void lineBusyFor(size_t n) {
    if (!o_.paced)
      return;
    lineFreeAt_ = std::max(std::chrono::steady_clock::now(), lineFreeAt_) + kByteTime * n;
  }

  // Takes the bytes the program sent; answers every complete frame.
  void receive(const std::uint8_t *bytes, size_t n) {
    in_.insert(in_.end(), bytes, bytes + n);
    lastInput_ = std::chrono::steady_clock::now();
    while (!in_.empty() && !gStop) {
      const size_t used = parseOne();
      if (used == 0)
        break;
      in_.erase(in_.begin(), in_.begin() + static_cast<long>(used));
    }
  }

  // A frame left half-way for too long is line noise. An answer held back that
  // found no answer to go with goes alone.
  void expirePartial() {
    if (!held_.empty() && std::chrono::steady_clock::now() - heldAt_ > kHeldAloneAfter) {
      writeAll({}, true);
      note("> (the answer held back goes alone)");
    }
    if (in_.empty())
      return;
    const auto idle = std::chrono::steady_clock::now() - lastInput_;
    if (idle > std::chrono::milliseconds(kPartialFrameMs)) {
      note("< ? " + hexOf(in_) + " (incomplete)");
      in_.clear();
    }
  }

  void save() {
    if (o_.saveFile.empty())
      return;
    const std::string tmp = o_.saveFile + ".tmp";
    if (FILE *f = std::fopen(tmp.c_str(), "wb")) {
      std::fwrite(mem_.data(), 1, mem_.size(), f);
      std::fclose(f);
      std::rename(tmp.c_str(), o_.saveFile.c_str());
    }
  }

private:
  static std::string hexOf(const std::vector<std::uint8_t> &b) {
    std::string s;
    char buf[4];
    for (auto c : b) {
      std::snprintf(buf, sizeof buf, "%02X", c);
      if (!s.empty())
        s += ' ';
      s += buf;
    }
    return s;
  }

  void note(const std::string &line) {
    if (log_) {
      std::fprintf(log_, "%s\n", line.c_str());
      std::fflush(log_);
    }
  }

  bool isPrefix(const std::string &word) const {
    const size_t n = std::min(in_.size(), word.size());
    return std::equal(in_.begin(), in_.begin() + static_cast<long>(n), word.begin());
  }
  bool startsWith(const std::string &word) const {
    return in_.size() >= word.size() && isPrefix(word);
  }

  // Parses and answers one frame at the head of the input; returns the bytes
  // it used, 0 when the frame is not complete yet.
  size_t parseOne() {
    const std::uint8_t b0 = in_[0];
    for (const std::string *word : {&kProgram, static_cast<const std::string *>(&o_.factoryWord)}) {
      if (startsWith(*word)) {
        handshake(word == &o_.factoryWord ? "FACTORY" : "PROGRAM", word == &o_.factoryWord);
        return word->size();
      }
    }
    if ((isPrefix(kProgram) || isPrefix(o_.factoryWord)) && in_.size() < 7)
      return 0;
    if (b0 == 0x02) {
      frame("IDENT", -1);
      return 1;
    }
    if (b0 == 'R') {
      if (in_.size() < 4)
        return 0;
      readRequest(in_[1] * 256 + in_[2], in_[3]);
      return 4;
    }
    if (b0 == 'W') {
      if (in_.size() < 4)
        return 0;
      const size_t total = static_cast<size_t>(in_[3]) + 6;
      if (in_.size() < total)
        return 0;
      writeFrame(std::vector<std::uint8_t>(in_.begin(), in_.begin() + static_cast<long>(total)));
      return total;
    }
    if (isPrefix(kEnd)) {
      if (in_.size() < 3)
        return 0;
      frame("END", -1);
      return 3;
    }
    note("< ? " + hexOf({b0}));
    return 1;
  }

  // The fault that applies to the frame now received, if any.
  std::optional<Fault> takeFault(const std::string &kind, int address) {
    for (auto &f : o_.faults) {
      if (f.count == 0)
        continue;
      bool match = false;
      if (f.selector == "any")
        match = true;
      else if (f.selector == "frame")
        match = f.frameNumber == frames_;
      else if (f.selector == "every")
        match = frames_ % f.frameNumber == 0;
      else if (f.selector == "program")
        match = kind == "PROGRAM";
      else if (f.selector == "factory")
        match = kind == "FACTORY";
      else if (f.selector == "ident")
        match = kind == "IDENT";
      else if (f.selector == "end")
        match = kind == "END";
      else if (f.selector == "read")
        match = kind == "R" && (f.address < 0 || f.address == address);
      else if (f.selector == "write")
        match = kind == "W" && (f.address < 0 || f.address == address);
      if (!match)
        continue;
      if (f.count > 0)
        --f.count;
      return f;
    }
    return std::nullopt;
  }

  std::string frameName(const std::string &kind, int address) const {
    return address >= 0 ? kind + " " + hex4(address) : kind;
  }

  // Common handling: counts the frame, finds its fault; returns the fault.
  std::optional<Fault> frame(const std::string &kind, int address, bool answer = true) {
    ++frames_;
    note("< " + frameName(kind, address));
    auto fault = takeFault(kind, address);
    if (fault && fault->kind == FaultKind::Die) {
      note("> - (dies)");
      save();
      // Gone like an unplugged cable: the fixed path goes with the terminal.
      if (!o_.link.empty())
        ::unlink(o_.link.c_str());
      if (log_)
        std::fclose(log_);
      log_ = nullptr;
      std::_Exit(0);
    }
    if (answer && kind == "IDENT")
      identity(fault);
    else if (answer && kind == "END")
      end(fault);
    return fault;
  }

  void handshake(const char *kind, bool factory) {
    auto fault = frame(kind, -1, false);
    inSession_ = true;
    factory_ = factory;
    reply("ZB", {'Z', 'B', kAck}, fault);
  }

  void identity(const std::optional<Fault> &fault) {
    if (!inSession_)
      return note("> - (no session)");
    std::vector<std::uint8_t> r(16, 0x00);
    r[0] = 'I';
    for (int i = 0; i < 7; ++i)
      r[1 + i] =
          i < static_cast<int>(o_.model.size()) ? static_cast<std::uint8_t>(o_.model[i]) : 0xFF;
    r[8] = mem_[kBandCodeAddress];
    for (int i = 0; i < 4; ++i)
      r[9 + i] = i < static_cast<int>(o_.firmware.size())
                     ? static_cast<std::uint8_t>(o_.firmware[i])
                     : 0x00;
    r[13] = static_cast<std::uint8_t>(o_.features);
    r[14] = static_cast<std::uint8_t>((o_.killed ? 1 : 0) | (o_.stunned ? 2 : 0));
    r[15] = kAck;
    reply("I", r, fault);
  }

  void end(const std::optional<Fault> &fault) {
    if (!inSession_)
      return note("> - (no session)");
    inSession_ = false;
    save();
    reply("ACK", {kAck}, fault);
  }

  void readRequest(int address, int n) {
    auto fault = frame("R", address, false);
    if (!inSession_)
      return note("> - (no session)");
    if (address + n > kMemorySize || n == 0)
      return note("> - (out of range)");
    std::vector<std::uint8_t> r;
    r.push_back('W');
    r.push_back(static_cast<std::uint8_t>(address >> 8));
    r.push_back(static_cast<std::uint8_t>(address & 0xFF));
    r.push_back(static_cast<std::uint8_t>(n));
    for (int i = 0; i < n; ++i)
      r.push_back(mem_[static_cast<size_t>(address + i)]);
    r.push_back(0);
    r.push_back(kAck);
    setSum(r);
    if (fault) {
      switch (fault->kind) {
      case FaultKind::BadSum:
        r[r.size() - 2] ^= 0x5A;
        break;
      case FaultKind::BadAddr:
        r[2] = static_cast<std::uint8_t>(r[2] + kBlock);
        setSum(r);
        break;
      case FaultKind::BadLen:
        // One byte short and saying so: 15 data bytes, 21 in all.
        r.erase(r.begin() + 4 + (n - 1));
        r[3] = static_cast<std::uint8_t>(n - 1);
        setSum(r);
        break;
      case FaultKind::NoAck:
        r.back() = 0x00;
        break;
      case FaultKind::Resend:
        return reply("NAK", {kNak}, std::nullopt);
      default:
        break;
      }
    }
    reply("W " + hex4(address), r, fault);
  }

  void writeFrame(const std::vector<std::uint8_t> &f) {
    const int address = f[1] * 256 + f[2];
    auto fault = frame("W", address, false);
    if (!inSession_)
      return note("> - (no session)");
    const int n = f[3];
    unsigned sum = 0;
    for (size_t i = 1; i + 2 < f.size(); ++i)
      sum += f[i];
    const bool good = (sum & 0xFF) == f[f.size() - 2] && f.back() == kAck;
    if (fault && fault->kind == FaultKind::Resend)
      return reply("NAK", {kNak}, std::nullopt);
    if (!good)
      return reply("NAK (bad frame)", {kNak}, fault);
    if (address + n <= kMemorySize)
      std::copy(f.begin() + 4, f.begin() + 4 + n, mem_.begin() + address);
    reply("ACK", {kAck}, fault);
  }

  static void setSum(std::vector<std::uint8_t> &r) {
    unsigned sum = 0;
    for (size_t i = 1; i + 2 < r.size(); ++i)
      sum += r[i];
    r[r.size() - 2] = static_cast<std::uint8_t>(sum & 0xFF);
  }

  // Holds an answer back for a while. The line keeps running meanwhile: what
  // the program sends in that time is taken in as it arrives (its wire time
  // counted from then) and answered after the answer held back, the way a
  // radio that is slow to answer one frame has the next one in its buffer.
  void waitListening(int ms) {
    if (ms <= 0)
      return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!gStop) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0)
        return;
      pollfd pfd{fd_, POLLIN, 0};
      if (::poll(&pfd, 1, static_cast<int>(left.count()) + 1) <= 0 || !(pfd.revents & POLLIN))
        continue;
      std::uint8_t buf[512];
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0)
        continue;
      lineBusyFor(static_cast<size_t>(n));
      in_.insert(in_.end(), buf, buf + n);
      lastInput_ = std::chrono::steady_clock::now();
    }
  }

  // Writes an answer, after any answer held back to go with it. In one piece,
  // all of it is handed over at once when (paced) its last byte would have
  // crossed the line.
  void writeAll(std::vector<std::uint8_t> bytes, bool onePiece = false) {
    if (!held_.empty()) {
      bytes.insert(bytes.begin(), held_.begin(), held_.end());
      held_.clear();
      onePiece = true;
    }
    if (bytes.empty())
      return;
    if (!o_.paced) {
      writeRaw(bytes.data(), bytes.size());
      return;
    }
    if (onePiece) {
      const auto start = std::max(std::chrono::steady_clock::now(), lineFreeAt_);
      lineFreeAt_ = start + kByteTime * bytes.size();
      waitPrecisely(lineFreeAt_);
      writeRaw(bytes.data(), bytes.size());
      return;
    }
    // 8N1 at 9600 baud: ten bit times, about 1.04 ms, for each byte. Only the
    // last byte's time matters to the program (it acts on whole frames), so
    // that one is awaited awake: a sleeping thread wakes late, and the
    // lateness would be counted against the program.
    const auto start = std::max(std::chrono::steady_clock::now(), lineFreeAt_);
    for (size_t i = 0; i < bytes.size(); ++i) {
      const auto due = start + kByteTime * (i + 1);
      if (i + 1 < bytes.size())
        std::this_thread::sleep_until(due);
      else
        waitPrecisely(due);
      writeRaw(&bytes[i], 1);
    }
    lineFreeAt_ = start + kByteTime * bytes.size();
  }

  static void waitPrecisely(std::chrono::steady_clock::time_point due) {
    constexpr auto kAwake = std::chrono::microseconds(700);
    if (due - std::chrono::steady_clock::now() > kAwake)
      std::this_thread::sleep_until(due - kAwake);
    while (std::chrono::steady_clock::now() < due) {
    }
  }

  void writeRaw(const std::uint8_t *p, size_t n) {
    while (n > 0) {
      const ssize_t w = ::write(fd_, p, n);
      if (w < 0) {
        if (errno == EINTR)
          continue;
        if (errno == EAGAIN) {
          pollfd pfd{fd_, POLLOUT, 0};
          ::poll(&pfd, 1, 100);
          continue;
        }
        return;
      }
      p += w;
      n -= static_cast<size_t>(w);
    }
  }

  void reply(const std::string &what, std::vector<std::uint8_t> bytes,
             const std::optional<Fault> &fault) {
    std::string tag;
    int lateMs = o_.delayMs;
    int splitMs = -1;
    bool join = false;
    std::vector<std::uint8_t> before;
    if (fault) {
      switch (fault->kind) {
      case FaultKind::Silent:
        return note("> - (silent)");
      case FaultKind::Late:
        lateMs += fault->arg;
        tag = " late";
        break;
      case FaultKind::Joined:
        lateMs += fault->arg;
        join = true;
        tag = " late, joined";
        break;
      case FaultKind::BadSum:
        tag = " badsum";
        break;
      case FaultKind::BadAddr:
        tag = " badaddr";
        break;
      case FaultKind::BadLen:
        tag = " badlen";
        break;
      case FaultKind::NoAck:
        tag = " noack";
        break;
      case FaultKind::Split:
        splitMs = fault->arg;
        tag = " split";
        break;
      case FaultKind::Garbage:
        for (int i = 0; i < fault->arg; ++i)
          before.push_back(static_cast<std::uint8_t>(0xA5 ^ (i * 37)));
        tag = " garbage";
        break;
      case FaultKind::Extra:
        bytes.push_back(0x55);
        tag = " extra";
        break;
      default:
        break;
      }
    }
    // A test that waits for the answer learns from its line that the bytes
    // are on the way; one held back says so when the holding starts.
    const bool heldBack = fault && (fault->kind == FaultKind::Late || join);
    if (heldBack)
      note("> " + what + tag);
    waitListening(lateMs);
    if (join) {
      if (held_.empty())
        heldAt_ = std::chrono::steady_clock::now();
      held_.insert(held_.end(), bytes.begin(), bytes.end());
      return;
    }
    if (!before.empty())
      writeAll(before);
    if (splitMs >= 0 && bytes.size() > 1) {
      const size_t half = bytes.size() / 2;
      writeAll(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(half)));
      waitListening(splitMs);
      writeAll(std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(half), bytes.end()));
    } else {
      writeAll(bytes);
    }
    if (!heldBack)
      note("> " + what + tag);
  }

  static constexpr auto kByteTime = std::chrono::nanoseconds(1041667); // 10 bits at 9600 baud
  std::chrono::steady_clock::time_point lineFreeAt_{};

  const std::string kProgram = "PROGRAM";
  const std::string kEnd = "END";
  Options o_;
  int fd_;
  std::vector<std::uint8_t> mem_;
  std::vector<std::uint8_t> in_;
  // An answer held back to go out with the next one (joined), and since when.
  std::vector<std::uint8_t> held_;
  std::chrono::steady_clock::time_point heldAt_{};
  static constexpr auto kHeldAloneAfter = std::chrono::seconds(1);
  std::chrono::steady_clock::time_point lastInput_{};
  FILE *log_ = nullptr;
  bool inSession_ = false;
  bool factory_ = false;
  int frames_ = 0;
};

void makeRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) == 0) {
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(fd, TCSANOW, &t);
  }
}

} // namespace

int main(int argc, char **argv) {
  Options options = parseOptions(argc, argv);
  // Never outlive the test that started us.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  std::signal(SIGHUP, onSignal);
  std::signal(SIGPIPE, SIG_IGN);

  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("radiosim: pseudo-terminal");
    return 1;
  }
  const char *slaveName = ptsname(master);
  if (!slaveName) {
    std::perror("radiosim: ptsname");
    return 1;
  }
  const std::string slave = slaveName;
  // Holding the slave open keeps the master readable while the program closes
  // and reopens its side.
  const int keep = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  if (keep < 0) {
    std::perror("radiosim: slave");
    return 1;
  }
  makeRaw(keep);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

  if (!options.link.empty()) {
    ::unlink(options.link.c_str());
    if (::symlink(slave.c_str(), options.link.c_str()) != 0) {
      std::perror("radiosim: link");
      return 1;
    }
  }

  Radio radio(options, master);
  std::printf("PTY %s\n", slave.c_str());
  std::fflush(stdout);

  std::uint8_t buf[512];
  while (!gStop) {
    pollfd pfd{master, POLLIN, 0};
    const int r = ::poll(&pfd, 1, 100);
    if (r < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    if (r == 0) {
      radio.expirePartial();
      continue;
    }
    if (pfd.revents & POLLIN) {
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) {
        radio.lineBusyFor(static_cast<size_t>(n));
        radio.receive(buf, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EINTR))
        continue;
    }
    // Nothing readable although poll woke us: wait instead of spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    radio.expirePartial();
  }
  if (!options.link.empty())
    ::unlink(options.link.c_str());
  ::close(keep);
  ::close(master);
  return 0;
}
