#pragma once

// The serial port the radio is reached through.
//
// Ports are numbered the way the Windows program numbered them, "COMn":
// /dev/ttyS<k> is COM(k + 1), /dev/ttyUSB<k> COM(100 + k), /dev/ttyACM<k>
// COM(200 + k). The section "ports" of language/mysetup.ini binds any number
// to any device path (key "COMn", value the path); those bindings come first in
// the list and win over a system port of the same number. That is how a
// pseudo-terminal, a renamed adapter or a /dev/serial/by-id/... link is used.
//
// The link talks to the port through SerialLink, so unit tests run it against
// MemorySerialLink and end-to-end tests against the real port on a
// pseudo-terminal.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kt36::platform {

// One port the user can choose.
struct SerialPortEntry {
  int number = 0; // n of "COMn", at least 1
  QString device; // the device path, "/dev/ttyUSB0"
  // "COMn", the text the program stores and compares.
  QString name() const;
  // "COMn (/dev/ttyUSB0)", the text the port list shows.
  QString text() const;
};

// The number of a system device name ("ttyS0" or "/dev/ttyS0" gives 1,
// "ttyUSB2" 102, "ttyACM0" 200); 0 for a device that has no number.
int portNumberOfDevice(const QString &device);

// The number in a port text: the ASCII digits right after "COM" ("COM12" and
// "COM12 (/dev/ttyUSB0)" give 12); 0 when there are none or they do not fit.
int portNumberOfText(const QString &text);

// The bindings of the section "ports" of a profile file, in file order. Keys
// that are not "COM" and a number from 1 to 32767, and empty values, are left
// out; of two bindings of one number the first wins.
std::vector<SerialPortEntry> boundPortsOf(const QString &setupFilePath);

// The ports of the system that have a number, in the order the system lists
// them.
std::vector<SerialPortEntry> systemSerialPorts();

// Everything the user can choose: the bindings of setupFilePath first, then the
// system's ports whose number is not bound. Each call sees the current set.
std::vector<SerialPortEntry> listSerialPorts(const QString &setupFilePath);
// The same with the program's language/mysetup.ini.
std::vector<SerialPortEntry> listSerialPorts();

// The numbers of listSerialPorts(), in order (the start's port check).
std::vector<int> listedPortNumbers();
// Whether listSerialPorts() holds the number, asked of that number's binding
// and system devices alone: listing every port reads the whole tty tree of
// the system. True only where the list holds it; false where the number's
// own devices do not answer for it (the list may still know it).
bool isPortNumberListed(int portNumber, const QString &setupFilePath);
// The same with the program's language/mysetup.ini.
bool isPortNumberListed(int portNumber);
// The device path of a port number, empty when it is not listed.
QString deviceOfPort(int portNumber);

// The words the port gives its reasons in. The program puts in its own, in
// its language, at its start; a word it leaves out, or that comes out empty
// (a language file that lacks it), is said in English, and a system error in
// the system's own words. Tests and tools that put in none read English.
struct SerialPortWords {
  // No port has been chosen.
  std::function<QString()> noPortChosen;
  // The number names no serial port of this system ("COM%1 is not a serial
  // port of this system.").
  std::function<QString(int portNumber)> notASystemPort;
  // The port is not open (a write after it was closed).
  std::function<QString()> notOpen;
  // What a user without the right to a port must do: join the group dialout.
  std::function<QString()> joinDialout;
  // The system's reason for an error number (errno).
  std::function<QString(int error)> systemError;
};
void setSerialPortWords(SerialPortWords words);

// The port as the link uses it: opened with no handshaking at 9600 baud, 8 data
// bits, no parity, one stop bit. Received bytes are gathered until the receive
// threshold is reached; then the receive handler runs and takes the whole input.
class SerialLink {
public:
  virtual ~SerialLink() = default;

  // Opens the port of that number. On failure returns false and gives the
  // reason in *reason: the device and the system's reason, and for a
  // permission problem, on a line of its own, that the user must be in the
  // group dialout.
  virtual bool open(int portNumber, QString *reason) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  // Bytes that must be present before the receive handler runs; 0 turns the
  // event off.
  virtual void setReceiveThreshold(int bytes) = 0;
  virtual int receiveThreshold() const = 0;
  // Empties what is waiting in both directions.
  virtual void clearBuffers() = 0;
  // Sends the bytes; false (with the reason) when the port is closed or the
  // write fails.
  virtual bool write(const QByteArray &bytes, QString *reason) = 0;
  // The whole input buffer, which is left empty.
  virtual QByteArray takeInput() = 0;

  // Runs when the input holds at least the threshold.
  void setReceiveHandler(std::function<void()> handler) { receiveHandler_ = std::move(handler); }
  // Runs when a read or resource error has closed the port; the argument is
  // the system's reason.
  void setErrorHandler(std::function<void(const QString &)> handler) {
    errorHandler_ = std::move(handler);
  }

protected:
  void notifyReceive() {
    if (receiveHandler_)
      receiveHandler_();
  }
  void notifyError(const QString &reason) {
    if (errorHandler_)
      errorHandler_(reason);
  }

private:
  std::function<void()> receiveHandler_;
  std::function<void(const QString &)> errorHandler_;
};

// Handshaking modes as the serial-port control numbers them.
inline constexpr int kNoHandshaking = 0;
inline constexpr int kXonXoff = 1;
inline constexpr int kRtsCts = 2;
inline constexpr int kRtsCtsXonXoff = 3;

// The real port (QSerialPort). Port numbers are resolved through
// listSerialPorts() unless a resolver is given.
class QtSerialLink : public SerialLink {
public:
  using Resolver = std::function<QString(int portNumber)>;
  explicit QtSerialLink(Resolver resolver = {});
  ~QtSerialLink() override;

  // No handshaking, one stop bit.
  bool open(int portNumber, QString *reason) override;
  // 9600 baud, 8 data bits, no parity with a handshaking mode (kNoHandshaking
  // .. kRtsCtsXonXoff; the last opens with RTS/CTS) and 1 or 2 stop bits.
  bool openWith(int portNumber, int handshaking, int stopBits, QString *reason);
  void close() override;
  bool isOpen() const override;
  void setReceiveThreshold(int bytes) override;
  int receiveThreshold() const override;
  void clearBuffers() override;
  bool write(const QByteArray &bytes, QString *reason) override;
  QByteArray takeInput() override;

  // The device path opened last.
  QString devicePath() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// In-memory double for unit tests: records what is written and delivers bytes
// that a test feeds in, with the same threshold rule as the real port.
class MemorySerialLink : public SerialLink {
public:
  bool open(int portNumber, QString *reason) override;
  void close() override;
  bool isOpen() const override { return open_; }
  void setReceiveThreshold(int bytes) override { threshold_ = bytes; }
  int receiveThreshold() const override { return threshold_; }
  void clearBuffers() override;
  bool write(const QByteArray &bytes, QString *reason) override;
  QByteArray takeInput() override;

  // Bytes from the far end; the receive handler runs when the threshold is
  // reached and the port is open. Bytes fed to a closed port are lost.
  void feed(const QByteArray &bytes);
  // Closes the port as a read error would and reports the reason.
  void fail(const QString &reason);

  // Every write, in order.
  std::vector<QByteArray> written;
  // Counters a test may look at.
  int openCount = 0;
  int closeCount = 0;
  int clearCount = 0;
  int lastPortNumber = 0;
  // When set, open() fails with this reason.
  QString openFailure;
  // When set, write() fails with this reason.
  QString writeFailure;
  // Called after every successful write (a test's radio answers here).
  std::function<void(const QByteArray &)> onWrite;

private:
  bool open_ = false;
  int threshold_ = 1;
  QByteArray input_;
};

} // namespace kt36::platform
