#pragma once

// Default values of every settings block, new data and the building of new
// channel records.

#include <QDate>
#include <QString>
#include <functional>

namespace kt36 {

// Block defaults. Those built on a copy of the current block keep the fields
// they do not name (2-Tone and 5-Tone names, 5-Tone PTT-ID codes, scan
// WaitTime), so a reset keeps what the user named.
void SetDtmfDefaults();
void SetTwoToneDefaults();
void SetToneListDefaults(); // 2-Tone entries, 5-Tone record, Tone5DecodeTime
void SetOptionDefaults();   // with OptPf1Key and OptRadioFlag
void SetScanDefaults();
void SetAlertDefaults();
void SetCommBookDefaults();
void SetFmDefaults();
// Every settings block in order; leaves the channels and the FM list alone.
void SetAllDefaults();

// New data: untitled "new.dat", defaults, default channels, then the initial
// data file of the model and band plan. Leaves EmbeddedInfo, model, band plan
// and snapshots alone; the caller refreshes the windows.
void InitAllData();

// The embedded information of a radio that was never read, dated today.
void InitEmbeddedInfo();
void InitEmbeddedInfo(const QDate &today);

// Appends a channel (scan on, CTCSS 127.3 Hz both ways) at `slot` with the
// receive frequency of the numeric text rounded to 100 Hz. Refuses (false) a
// non-numeric text, a slot that already has a channel and a full list.
bool NewChannelAt(int slot, const QString &rxText);
// Eight channels: "1" UHF, "2" VHF, then PL1..VFO2 alternately UHF and VHF,
// each in the middle of its band.
void CreateDefaultChannels();
// Appends a fresh channel at `slot` in the middle of the UHF band (scan off, no
// tones). Refuses (false) a slot that already has a channel and a full list.
bool NewChannelMidBand(int slot);

// The initial data files are read by the data-file code, which installs these
// loaders: the first loads a file pair with its channels, the second loads the
// settings of the fallback file and builds the default channels. Their failures
// are silent; the result only says whether the load took place.
using InitFileLoader = std::function<bool(const QString &path)>;
void setInitDataFileLoader(InitFileLoader loader);
void setInitSettingsFileLoader(InitFileLoader loader);

// Path of the initial data file of a model and band plan:
// <program>/Init/<model>_<bandplan>.dat.
QString InitFilePath(const QString &model, int bandPlanIndex);
// Loads the initial data file of ModelName and BandPlanIndex with its channels
// when it exists; else the settings of Init/KT-36_1.dat when that exists; else
// the defaults stay.
void LoadInitFile();

} // namespace kt36
