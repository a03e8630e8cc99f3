#include "platform/serial.h"

#include "platform/paths.h"
#include "platform/standing.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <set>

namespace kt36::platform {

namespace {

constexpr int kMaxPortNumber = 32767;

// The number of "COM" followed by ASCII digits, starting at index 3 of text;
// `digitsEnd` receives the index after the digits.
int comNumberAt(const QString &text, qsizetype *digitsEnd) {
  if (!text.startsWith(QLatin1String("COM")))
    return 0;
  qsizetype i = 3;
  long long value = 0;
  while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9') {
    value = value * 10 + (text.at(i).unicode() - u'0');
    if (value > kMaxPortNumber)
      return 0;
    ++i;
  }
  if (i == 3)
    return 0;
  if (digitsEnd)
    *digitsEnd = i;
  return static_cast<int>(value);
}

QString trimmedValue(QString value) {
  value = value.trimmed();
  if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) ||
                            (value.startsWith(u'\'') && value.endsWith(u'\''))))
    value = value.mid(1, value.size() - 2);
  return value;
}

SerialPortWords &portWordsInForce() {
  static SerialPortWords words;
  return words;
}

QString portWordOr(const std::function<QString()> &word, const QString &english) {
  const QString text = word ? word() : QString();
  return text.isEmpty() ? english : text;
}

QString portNotOpenReason() {
  return portWordOr(portWordsInForce().notOpen, QStringLiteral("The serial port is not open."));
}

QString portSystemErrorText(int error) {
  const auto &word = portWordsInForce().systemError;
  const QString text = word ? word(error) : QString();
  return text.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : text;
}

// The system errors a port can meet when it is opened, read or written, and
// whose words the program has.
constexpr int kPortSystemErrors[] = {ENOENT, ENODEV, ENXIO,  EACCES, EPERM,        EBUSY,
                                     EIO,    EAGAIN, EINVAL, ENOTTY, EISDIR,       ENOTDIR,
                                     ELOOP,  EROFS,  EMFILE, ENFILE, ENAMETOOLONG, ENOMEM};

// The error number behind a failure the port reports. The port words a
// system error as Qt words every errno (qt_error_string), so its words name
// the error exactly; where they name none, the kind of failure stands for the
// nearest one. 0 where none fits.
int systemErrorOfPort(QSerialPort::SerialPortError kind, const QString &words,
                      const QString &device) {
  for (const int error : kPortSystemErrors)
    if (words == qt_error_string(error))
      return error;
  switch (kind) {
  case QSerialPort::DeviceNotFoundError:
    return ENOENT;
  case QSerialPort::PermissionError:
    // The port's lock is held: another program (or another copy of this
    // one) has the port, which no group membership would change. Only a
    // device the user may not read and write is a matter of rights.
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0 ? EBUSY : EACCES;
  case QSerialPort::OpenError:
    return EBUSY;
  case QSerialPort::ReadError:
  case QSerialPort::WriteError:
  case QSerialPort::ResourceError:
    return EIO;
  case QSerialPort::UnsupportedOperationError:
    return EINVAL;
  default:
    return 0;
  }
}

// Why the port failed, as the link reports it: "<device>: <the system's
// reason>" (the port's own words only where no system error fits), and for
// a missing right, on the next line, that the user must join the group
// dialout.
QString portFailureReason(const QString &device, QSerialPort::SerialPortError kind,
                          const QString &words) {
  if (kind == QSerialPort::NotOpenError)
    return portNotOpenReason();
  const int error = systemErrorOfPort(kind, words, device);
  QString reason = QStringLiteral("%1: %2").arg(device, error ? portSystemErrorText(error) : words);
  if (error == EACCES || error == EPERM)
    reason += u'\n' + portWordOr(portWordsInForce().joinDialout,
                                 QStringLiteral("The user must be a member of the group dialout "
                                                "(sudo usermod -aG dialout $USER, then log in "
                                                "again)."));
  return reason;
}

// The reason a lost connection is reported with. The system's words after a
// read error are often about the last call that failed (an ioctl on a
// hung-up line), so a device that is no longer there says that and nothing
// else.
QString lostConnectionReason(const QString &device, QSerialPort::SerialPortError kind,
                             const QString &words) {
  if (!QFile::exists(device))
    return QStringLiteral("%1: %2").arg(device, portSystemErrorText(ENODEV));
  return portFailureReason(device, kind, words);
}

QString setupFile() {
  return writableProgramFile(QStringLiteral("language/mysetup.ini"));
}

// The system devices that carry a port number under the numbering of
// portNumberOfDevice (COM101 may be ttyS100 or ttyUSB1).
QStringList systemDevicesOfNumber(int number) {
  constexpr int kLargestDeviceIndex = 9999;
  QStringList names;
  const std::pair<const char *, int> kinds[] = {{"ttyS", 1}, {"ttyUSB", 100}, {"ttyACM", 200}};
  for (const auto &[kind, first] : kinds) {
    const int index = number - first;
    if (index >= 0 && index <= kLargestDeviceIndex)
      names << QLatin1String(kind) + QString::number(index);
  }
  return names;
}

// Whether the system's port list would hold this device, asked of the device
// alone: its node is a character device and the kernel has a device behind it,
// and a ttyS device has a UART (a ttyS node exists for every possible UART;
// the list asks the port for its type the same way).
bool systemListsDevice(const QString &name) {
  const QByteArray node = QFile::encodeName(QStringLiteral("/dev/") + name);
  struct stat info {};
  if (::stat(node.constData(), &info) != 0 || !S_ISCHR(info.st_mode))
    return false;
  const QByteArray device = QFile::encodeName(QStringLiteral("/sys/class/tty/%1/device").arg(name));
  if (::stat(device.constData(), &info) != 0)
    return false;
  if (!name.startsWith(QLatin1String("ttyS")))
    return true;
  const int fd = ::open(node.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  serial_struct serial{};
  const bool uart = ::ioctl(fd, TIOCGSERIAL, &serial) == 0 && serial.type != PORT_UNKNOWN;
  ::close(fd);
  return uart;
}

} // namespace

void setSerialPortWords(SerialPortWords words) {
  portWordsInForce() = std::move(words);
}

QString SerialPortEntry::name() const {
  return QStringLiteral("COM%1").arg(number);
}

QString SerialPortEntry::text() const {
  return QStringLiteral("COM%1 (%2)").arg(number).arg(device);
}

int portNumberOfDevice(const QString &device) {
  static const QRegularExpression pattern(QStringLiteral("^(?:/dev/)?tty(S|USB|ACM)([0-9]{1,4})$"));
  const auto m = pattern.match(device);
  if (!m.hasMatch())
    return 0;
  const int k = m.captured(2).toInt();
  const QString kind = m.captured(1);
  if (kind == QLatin1String("S"))
    return k + 1;
  if (kind == QLatin1String("USB"))
    return 100 + k;
  return 200 + k;
}

int portNumberOfText(const QString &text) {
  qsizetype end = 0;
  const int n = comNumberAt(text, &end);
  if (n == 0)
    return 0;
  // "COM12" alone or followed by the device in brackets.
  if (end != text.size() && text.at(end) != u' ')
    return 0;
  return n;
}

std::vector<SerialPortEntry> boundPortsOf(const QString &setupFilePath) {
  std::vector<SerialPortEntry> bound;
  // Only a file is read: a pipe would hold the program until a writer came.
  const auto bytes = readFileBytes(setupFilePath, std::numeric_limits<qint64>::max());
  if (!bytes)
    return bound;
  QString content = QString::fromUtf8(*bytes);
  if (content.startsWith(QChar(0xFEFF)))
    content.remove(0, 1);
  bool inPorts = false;
  bool seenPorts = false;
  std::set<int> numbers;
  const QStringList lines = content.split(u'\n');
  for (QString line : lines) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';'))
      continue;
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
      // Like every profile lookup, the first section of that name counts.
      const bool isPorts = name.compare(QLatin1String("ports"), Qt::CaseInsensitive) == 0;
      inPorts = isPorts && !seenPorts;
      seenPorts = seenPorts || isPorts;
      continue;
    }
    if (!inPorts)
      continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
      continue;
    const QString key = line.left(eq).trimmed().toUpper();
    qsizetype end = 0;
    const int number = comNumberAt(key, &end);
    if (number == 0 || end != key.size())
      continue;
    const QString device = trimmedValue(line.mid(eq + 1));
    if (device.isEmpty() || numbers.count(number))
      continue;
    numbers.insert(number);
    bound.push_back({number, device});
  }
  return bound;
}

std::vector<SerialPortEntry> systemSerialPorts() {
  std::vector<SerialPortEntry> ports;
  const auto infos = QSerialPortInfo::availablePorts();
  for (const QSerialPortInfo &info : infos) {
    const int number = portNumberOfDevice(info.portName());
    if (number > 0)
      ports.push_back({number, info.systemLocation()});
  }
  return ports;
}

std::vector<SerialPortEntry> listSerialPorts(const QString &setupFilePath) {
  std::vector<SerialPortEntry> ports = boundPortsOf(setupFilePath);
  std::set<int> taken;
  for (const auto &p : ports)
    taken.insert(p.number);
  for (const auto &p : systemSerialPorts()) {
    if (taken.insert(p.number).second)
      ports.push_back(p);
  }
  return ports;
}

std::vector<SerialPortEntry> listSerialPorts() {
  return listSerialPorts(setupFile());
}

std::vector<int> listedPortNumbers() {
  std::vector<int> numbers;
  for (const auto &p : listSerialPorts())
    numbers.push_back(p.number);
  return numbers;
}

bool isPortNumberListed(int portNumber, const QString &setupFilePath) {
  if (portNumber < 1 || portNumber > kMaxPortNumber)
    return false;
  for (const auto &p : boundPortsOf(setupFilePath))
    if (p.number == portNumber)
      return true;
  const QStringList devices = systemDevicesOfNumber(portNumber);
  return std::any_of(devices.begin(), devices.end(), systemListsDevice);
}

bool isPortNumberListed(int portNumber) {
  return isPortNumberListed(portNumber, setupFile());
}

QString deviceOfPort(int portNumber) {
  for (const auto &p : listSerialPorts()) {
    if (p.number == portNumber)
      return p.device;
  }
  return {};
}

// ---- QtSerialLink ----------------------------------------------------------

struct QtSerialLink::Impl {
  QSerialPort port;
  Resolver resolver;
  int threshold = 1;
  QByteArray input;
  QString device;
  // Why the port was closed under the link, until it is opened again.
  QString lostReason;
};

QtSerialLink::QtSerialLink(Resolver resolver) : impl_(std::make_unique<Impl>()) {
  impl_->resolver = std::move(resolver);
  QObject::connect(&impl_->port, &QSerialPort::readyRead, [this] {
    impl_->input += impl_->port.readAll();
    if (impl_->port.isOpen() && impl_->threshold > 0 && impl_->input.size() >= impl_->threshold)
      notifyReceive();
  });
  QObject::connect(
      &impl_->port, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::ReadError && e != QSerialPort::ResourceError)
          return;
        if (!impl_->port.isOpen())
          return;
        // A vanished device keeps signalling; closing at the first error stops
        // that, and the link learns of it once the port's own handler is done.
        const QString reason = lostConnectionReason(impl_->device, e, impl_->port.errorString());
        impl_->lostReason = reason;
        impl_->port.close();
        impl_->input.clear();
        QPointer<QSerialPort> guard(&impl_->port);
        QMetaObject::invokeMethod(
            &impl_->port,
            [this, guard, reason] {
              if (guard)
                notifyError(reason);
            },
            Qt::QueuedConnection);
      });
}

QtSerialLink::~QtSerialLink() {
  if (impl_->port.isOpen())
    impl_->port.close();
}

bool QtSerialLink::open(int portNumber, QString *reason) {
  return openWith(portNumber, kNoHandshaking, 1, reason);
}

bool QtSerialLink::openWith(int portNumber, int handshaking, int stopBits, QString *reason) {
  close();
  QString device;
  if (portNumber > 0)
    device = impl_->resolver ? impl_->resolver(portNumber) : deviceOfPort(portNumber);
  const SerialPortWords &words = portWordsInForce();
  if (portNumber <= 0) {
    if (reason)
      *reason = portWordOr(words.noPortChosen, QStringLiteral("No serial port has been chosen."));
    return false;
  }
  if (device.isEmpty()) {
    if (reason) {
      const QString said = words.notASystemPort ? words.notASystemPort(portNumber) : QString();
      *reason = said.isEmpty()
                    ? QStringLiteral("COM%1 is not a serial port of this system.").arg(portNumber)
                    : said;
    }
    return false;
  }
  impl_->device = device;
  QSerialPort &p = impl_->port;
  p.setPortName(device);
  p.setBaudRate(QSerialPort::Baud9600);
  p.setDataBits(QSerialPort::Data8);
  p.setParity(QSerialPort::NoParity);
  p.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  // Both kinds at once is not offered by the system; such a cable uses the
  // hardware lines.
  p.setFlowControl(handshaking == kXonXoff  ? QSerialPort::SoftwareControl
                   : handshaking >= kRtsCts ? QSerialPort::HardwareControl
                                            : QSerialPort::NoFlowControl);
  if (!p.open(QIODevice::ReadWrite)) {
    if (reason)
      *reason = portFailureReason(device, p.error(), p.errorString());
    return false;
  }
  impl_->input.clear();
  impl_->lostReason.clear();
  return true;
}

void QtSerialLink::close() {
  if (impl_->port.isOpen())
    impl_->port.close();
  impl_->input.clear();
}

bool QtSerialLink::isOpen() const {
  return impl_->port.isOpen();
}

void QtSerialLink::setReceiveThreshold(int bytes) {
  impl_->threshold = bytes;
}

int QtSerialLink::receiveThreshold() const {
  return impl_->threshold;
}

void QtSerialLink::clearBuffers() {
  if (impl_->port.isOpen())
    impl_->port.clear(QSerialPort::AllDirections);
  impl_->input.clear();
}

bool QtSerialLink::write(const QByteArray &bytes, QString *reason) {
  QSerialPort &p = impl_->port;
  if (!p.isOpen()) {
    if (reason)
      *reason = impl_->lostReason.isEmpty() ? portNotOpenReason() : impl_->lostReason;
    return false;
  }
  if (p.write(bytes) != bytes.size()) {
    if (reason)
      *reason = portFailureReason(impl_->device, p.error(), p.errorString());
    return false;
  }
  p.flush();
  return true;
}

QByteArray QtSerialLink::takeInput() {
  if (impl_->port.isOpen())
    impl_->input += impl_->port.readAll();
  QByteArray all;
  all.swap(impl_->input);
  return all;
}

QString QtSerialLink::devicePath() const {
  return impl_->device;
}

// ---- MemorySerialLink --------------------------------------------------------

bool MemorySerialLink::open(int portNumber, QString *reason) {
  lastPortNumber = portNumber;
  if (!openFailure.isEmpty()) {
    if (reason)
      *reason = openFailure;
    return false;
  }
  open_ = true;
  input_.clear();
  ++openCount;
  return true;
}

void MemorySerialLink::close() {
  if (open_)
    ++closeCount;
  open_ = false;
  input_.clear();
}

void MemorySerialLink::clearBuffers() {
  ++clearCount;
  input_.clear();
}

bool MemorySerialLink::write(const QByteArray &bytes, QString *reason) {
  if (!open_) {
    if (reason)
      *reason = portNotOpenReason();
    return false;
  }
  if (!writeFailure.isEmpty()) {
    if (reason)
      *reason = writeFailure;
    return false;
  }
  written.push_back(bytes);
  if (onWrite)
    onWrite(bytes);
  return true;
}

QByteArray MemorySerialLink::takeInput() {
  QByteArray all;
  all.swap(input_);
  return all;
}

void MemorySerialLink::feed(const QByteArray &bytes) {
  if (!open_)
    return;
  input_ += bytes;
  if (threshold_ > 0 && input_.size() >= threshold_)
    notifyReceive();
}

void MemorySerialLink::fail(const QString &reason) {
  if (!open_)
    return;
  close();
  notifyError(reason);
}

} // namespace kt36::platform
