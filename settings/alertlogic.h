#pragma once

// The emergency alarm as its dialog lists and stores it, without a window:
// the ID-code and emergency-channel lists and the store of OK. Bytes are
// addressed by their position in the 12-byte record (kAlertBytes), as the
// dialog's table gives them.

#include "core/records.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kt36 {

// Byte n (0..11) of the alarm record.
inline byte &alertByte(AlertType &alert, int n) {
  return alert.*kAlertBytes[static_cast<std::size_t>(n)];
}
inline byte alertByte(const AlertType &alert, int n) {
  return alert.*kAlertBytes[static_cast<std::size_t>(n)];
}

// The ID-code type the dialog does not offer: a 5-Tone call-list entry.
inline constexpr int kAlertIdCodeFiveTone = 2;

// "M1".."M16" for the DTMF code memories that hold a code (Length above 0),
// in memory order.
QStringList alertIdCodeItems(const DtmfType &dtmf);
// The memory channels among the first `count` records (the special slots
// left out), each once, as slot - 1 ("0".."199"), ascending by number.
QStringList emergencyChannelItems(const ChannelArray &channels, int count);

// What the controls hold when OK is pressed.
struct AlertControls {
  int alarmMode = 0;             // Combo1(0)
  int idCodeType = 0;            // Combo1(1)
  bool idCodeTypeChosen = false; // the user picked in Combo1(1)
  QString idCode;                // Combo1(2): "M5", empty when none shows
  std::array<int, 3> times{};    // Combo1(3..5): alarm, transmit, receive, index = seconds - 1
  int channelSelect = 0;         // Combo1(6)
  QString emergencyChannel;      // Combo1(8): the channel number shown, or empty
  int alarmPeriod = 0;           // Combo1(9)
  int autoDetect = 0;            // Check1
  QString preAlertTime;          // Combo2(0): seconds shown
  QString loneWorkerTime;        // Combo2(1): seconds shown
};

// OK: the 12 bytes the controls give. `edit` is the dialog's copy as opened;
// a 5-Tone ID code (type 2), which the type list cannot show, keeps its type
// and entry while the user has not chosen a type.
AlertType StoreAlertControls(const AlertControls &controls, const AlertType &edit);

} // namespace kt36
