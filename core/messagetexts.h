#pragma once

// The texts of the program's messages and questions: every text of the
// language files that a message box shows, asks a question with, or writes
// into such a text. Each has a name here and one place in the language files
// (kMessageTextPlaces); the start asks a language file for every one of them,
// so that no box ever shows without its text. A message's text is looked up
// by its name (messageText), never by its number: a new message text is a
// new name below and a new row of the table, and the compiler refuses the one
// without the other.

#include <QString>

#include <array>
#include <cstddef>

namespace kt36 {

enum class MessageText {
  // ---- The radio link, and a frequency put right ----------------------------
  FrequencyCorrected,   // a frequency outside the bands was put right
  PortFailure,          // %1: the port; the system's reason follows
  LinkPrompt,           // the radio asks to be connected again
  ReadDone,             // read from the radio
  WriteDone,            // written to the radio
  ReadFailed,           // a read failed
  WriteFailed,          // a write failed
  InfoReadFailed,       // an information read failed
  WriteLeftPartial,     // a write ended part of the way
  ConnectionLost,       // the radio stopped answering
  BandPlanUnknown,      // the radio's band plan is none the program knows
  BandCodeLabel,        // the band plan's code, after BandPlanUnknown
  NotAFrequency,        // a text that is no frequency
  LanguageFileUnusable, // a language file that cannot be read
  LanguageFileInstead,  // the other language serves instead
  LanguageFileLacksWindowTexts,
  LanguageFileLacksMessageTexts,
  LanguageFileIsAFolder,
  LanguageFileIsNotAFile,
  // ---- DTMF, printing, 5-Tone ------------------------------------------------
  KillStunCodesAlike,      // the kill and stun codes are the same
  PrintNoPrinterInstalled, // no printer installed
  PrintNoPrinterChosen,    // no printer chosen
  PrinterCannotStart,      // %1: the printer
  PrinterCannotNewPage,    // %1: the printer
  PrinterReportedError,    // %1: the printer
  PrintFileUnwritable,     // %1: the file, %2: the reason
  PrintPdfCannotStart,     // a reason for PrintFileUnwritable
  PrintNoSystemReason,     // a reason for PrintFileUnwritable
  PrintOverDataFile,       // %1: the file of the open data
  OwnIdDigits,             // the own ID's digits
  // ---- Data files --------------------------------------------------------------
  OtherModel,              // a file of another model
  FirmwareLabel,           // versions: the radio's firmware
  ProgramLabel,            // versions: the program
  VersionMismatchHead,     // the versions do not go together
  NoVersionForFirmware,    // no program version for the firmware
  DataFileLabel,           // versions: the data file
  BadVersion,              // a data file of a version the program does not know
  ChannelFileMismatchHead, // the channel file does not match the data file
  ChannelFileMissingHead,  // the channel file is missing
  ChannelFileCounts,       // %1 channels expected, %2 found
  ChannelFileForeign,      // the channel file is another data file's
  ChannelFileLoadedAnyway, // the channels that could be read were loaded
  SaveNotWhole,            // the data file was saved, its channels were not
  ChannelsWritten,         // %1: the channels written
  NotAFile,                // a pipe, a device or a socket
  NotADataFile,            // %1: the size of a data file
  UnknownBandPlan,         // %1: the band plan found
  ChannelCount,            // %1: the count found, %2: the most
  NotABookFile,            // %1: the size of a book file
  NoSpaceLeft,             // ENOSPC
  QuotaExceeded,           // EDQUOT
  FileTooLarge,            // EFBIG
  LoopOfLinks,             // ELOOP
  ReadOnlyFileSystem,      // EROFS
  SaveCutShort,            // a save that a crash cut short was finished
  JournalSetAside,         // a journal without its files was set aside
  JournalStays,            // a journal that stays where it is
  SaveNotFinished,         // a save that could not be finished
  OwnCompanion,            // a name whose companion is the file itself
  DiskFull,                // the disk is full, and what to do
  AlsoReplaces,            // a save would also replace another file
  SaveAllTheSame,          // save all the same?
  SaveOwnName,             // a name a save keeps for its own files
  OwnNameInTheWay,         // something in the way of a save's own file
  ReplacesOpenData,        // a file of the open data a writer would replace
  PermissionDenied,        // EACCES
  NotPermitted,            // EPERM
  IsAFolder,               // EISDIR
  NoSuchFile,              // ENOENT
  NotAFolder,              // ENOTDIR
  NameTooLong,             // ENAMETOOLONG
  InputOutputError,        // EIO
  DeviceBusy,              // EBUSY
  TextFileBusy,            // ETXTBSY
  TooManyOpenFiles,        // EMFILE, ENFILE
  FileExists,              // EEXIST
  NoSuchDevice,            // ENODEV
  NoDeviceOrAddress,       // ENXIO
  NotATerminal,            // ENOTTY
  InvalidArgument,         // EINVAL
  ResourceUnavailable,     // EAGAIN
  OutOfMemory,             // ENOMEM
  OtherSystemError,        // %1: the error number, %2: the system's words
  SavedContentsGone,       // a save's new contents are gone
  GivenTwiceInOneSave,     // one file given twice in a save
  OutsideJournalFolder,    // %1: the folder of the save's journal
  WriterOwnName,           // a book or test data under a name of the save's own
  PdfOwnName,              // %1: a PDF under a name of the save's own
  // ---- The serial port's reasons, settings not saved, commands that stopped -------
  NoPortChosen,        // no serial port has been chosen
  NotASystemPort,      // %1: the port's number, which names no serial port
  PortNotOpen,         // the serial port is not open
  JoinDialout,         // after a permission error: join the group dialout
  SettingNotSaved,     // Set > Initialise: the setting could not be saved
  PortChoiceNotSaved,  // the port chosen could not be saved
  PortUsedUntilEnd,    // %1: the port's number, used until the program ends
  VersionNotStarted,   // %1: the program version that could not be started
  CommandNotCompleted, // %1: the command that could not be completed
  FaultOfTheProgram,   // why a command stopped: a fault of the program's own
  ChannelListFull,     // a paste that would append a channel to a full list
  SetupFileUnusable,   // %1: the setup file, %2: why it cannot be used
  SetupKeyInvalid,     // %1: the setup file, %2: a key without a valid value
  // ---- Channel values ------------------------------------------------------------
  LeftOutAfter,        // channels left out of an open
  LeftOutRecord,       // one channel left out
  OpenedFromFirst,     // the channels opened, from the first
  MoreNotNamed,        // %1 more not named
  FaultsHead,          // values the radio cannot take
  RxNotDigits,         // a receive frequency that is no digits
  OffsetNotDigits,     // an offset that is no digits
  RxOutsideBands,      // a receive frequency outside the bands
  NameControl,         // control characters in a name
  AsStoredHead,        // the write's question: values sent as stored
  NotDigitsHead,       // the write's refusal: values it cannot send
  NothingWritten,      // nothing was written
  FaultyChannel,       // %1: the channel
  FaultyFmPreset,      // %1: the FM entry
  FaultyFmVfo,         // the FM VFO
  FmNotDigits,         // an FM frequency that is no digits
  FmTooLarge,          // an FM frequency too large for the radio
  FmOutsideBand,       // an FM frequency outside the FM band
  TxOutsideBands,      // a transmit frequency outside the bands
  FaultyEntry,         // "%1: %2": the place, what is wrong there
  BlockEntry,          // "%1, %2": a block and its entry
  OutsideDomain,       // %1 holds %2, which is not one of its values (%3)
  OutsideSentAs,       // ... ; the radio gets %4
  DoesNotFit,          // %1 holds %2, which does not fit its place (%3)
  TwoByteCharacter,    // %1 holds a character of two bytes
  NotItsDigits,        // %1 holds "%2", which the radio cannot take as digits
  FewerDigits,         // %1 holds %2 digits, fewer than the %3 it asks for
  TextSentAs,          // %1 holds "%2", not decimal digits; the radio gets %3
  NoValues,            // "none": a field that has no values
  MarkedValue,         // "?%1": a stored value outside its field's values
  InUseField,          // the field names a message gives: "In use"
  EmptyEntry,          // "Empty"
  ShiftDirectionField, // "Offset direction"
  DisplayDetailField,  // "Display detail"
  DigitCountField,     // "Number of digits"
  DigitsField,         // "Digits"
  FmVfoNotInUse,       // the FM VFO is not marked in use, yet gets %1 MHz
  BandPlanField,       // "Band plan"
  KeptAsReadHead,      // a read's values outside what the program offers
  MarkedValueTip,      // the tip of a list that marks a stored value
  // ---- Questions and messages of section "MSG" -------------------------------------
  SaveOffer,          // save the changed data first?
  FiveToneIdLength,   // the 5-Tone ID's length
  LinkTestHead,       // the link test's instructions: the head
  LinkTestFirstStep,  // ... and its steps
  LinkTestSecondStep, //
  LinkTestThirdStep,  //
  LinkTestFourthStep, //
  // ---- The 5-Tone dialog's rules for kill, stun and wake-up codes ("OPTION") ------
  KillOrStunWithoutWakeUp, // kill or stun without a wake-up code
  KillStunWakeUpShared,    // a code shared with an info code of another function
  KillStunWakeUpIsOwnId,   // a kill, stun or wake-up code equals the own ID
  Count
};

// The sections of a language file that hold message texts.
enum class TextSection { Other, Msg, Option };

// Where a message text stands in the language files.
struct MessageTextPlace {
  MessageText text;
  TextSection section;
  const char *key;
};

inline constexpr std::size_t kMessageTextCount = static_cast<std::size_t>(MessageText::Count);

// Every message text, in the order of MessageText.
inline constexpr std::array<MessageTextPlace, kMessageTextCount> kMessageTextPlaces = {{
    {MessageText::FrequencyCorrected, TextSection::Other, "2001"},
    {MessageText::PortFailure, TextSection::Other, "2002"},
    {MessageText::LinkPrompt, TextSection::Other, "2003"},
    {MessageText::ReadDone, TextSection::Other, "2004"},
    {MessageText::WriteDone, TextSection::Other, "2005"},
    {MessageText::ReadFailed, TextSection::Other, "2006"},
    {MessageText::WriteFailed, TextSection::Other, "2007"},
    {MessageText::InfoReadFailed, TextSection::Other, "2008"},
    {MessageText::WriteLeftPartial, TextSection::Other, "2009"},
    {MessageText::ConnectionLost, TextSection::Other, "2020"},
    {MessageText::BandPlanUnknown, TextSection::Other, "2021"},
    {MessageText::BandCodeLabel, TextSection::Other, "2022"},
    {MessageText::NotAFrequency, TextSection::Other, "2023"},
    {MessageText::LanguageFileUnusable, TextSection::Other, "2024"},
    {MessageText::LanguageFileInstead, TextSection::Other, "2025"},
    {MessageText::LanguageFileLacksWindowTexts, TextSection::Other, "2040"},
    {MessageText::LanguageFileLacksMessageTexts, TextSection::Other, "2041"},
    {MessageText::LanguageFileIsAFolder, TextSection::Other, "2042"},
    {MessageText::LanguageFileIsNotAFile, TextSection::Other, "2043"},
    {MessageText::KillStunCodesAlike, TextSection::Other, "3001"},
    {MessageText::PrintNoPrinterInstalled, TextSection::Other, "3010"},
    {MessageText::PrintNoPrinterChosen, TextSection::Other, "3011"},
    {MessageText::PrinterCannotStart, TextSection::Other, "3012"},
    {MessageText::PrinterCannotNewPage, TextSection::Other, "3013"},
    {MessageText::PrinterReportedError, TextSection::Other, "3014"},
    {MessageText::PrintFileUnwritable, TextSection::Other, "3015"},
    {MessageText::PrintPdfCannotStart, TextSection::Other, "3016"},
    {MessageText::PrintNoSystemReason, TextSection::Other, "3017"},
    {MessageText::PrintOverDataFile, TextSection::Other, "3018"},
    {MessageText::OwnIdDigits, TextSection::Other, "3110"},
    {MessageText::OtherModel, TextSection::Other, "9033"},
    {MessageText::FirmwareLabel, TextSection::Other, "9060"},
    {MessageText::ProgramLabel, TextSection::Other, "9061"},
    {MessageText::VersionMismatchHead, TextSection::Other, "9062"},
    {MessageText::NoVersionForFirmware, TextSection::Other, "9063"},
    {MessageText::DataFileLabel, TextSection::Other, "9064"},
    {MessageText::BadVersion, TextSection::Other, "9065"},
    {MessageText::ChannelFileMismatchHead, TextSection::Other, "9080"},
    {MessageText::ChannelFileMissingHead, TextSection::Other, "9081"},
    {MessageText::ChannelFileCounts, TextSection::Other, "9082"},
    {MessageText::ChannelFileForeign, TextSection::Other, "9083"},
    {MessageText::ChannelFileLoadedAnyway, TextSection::Other, "9084"},
    {MessageText::SaveNotWhole, TextSection::Other, "9085"},
    {MessageText::ChannelsWritten, TextSection::Other, "9086"},
    {MessageText::NotAFile, TextSection::Other, "9090"},
    {MessageText::NotADataFile, TextSection::Other, "9091"},
    {MessageText::UnknownBandPlan, TextSection::Other, "9092"},
    {MessageText::ChannelCount, TextSection::Other, "9093"},
    {MessageText::NotABookFile, TextSection::Other, "9094"},
    {MessageText::NoSpaceLeft, TextSection::Other, "9095"},
    {MessageText::QuotaExceeded, TextSection::Other, "9096"},
    {MessageText::FileTooLarge, TextSection::Other, "9097"},
    {MessageText::LoopOfLinks, TextSection::Other, "9098"},
    {MessageText::ReadOnlyFileSystem, TextSection::Other, "9099"},
    {MessageText::SaveCutShort, TextSection::Other, "9120"},
    {MessageText::JournalSetAside, TextSection::Other, "9121"},
    {MessageText::JournalStays, TextSection::Other, "9122"},
    {MessageText::SaveNotFinished, TextSection::Other, "9123"},
    {MessageText::OwnCompanion, TextSection::Other, "9124"},
    {MessageText::DiskFull, TextSection::Other, "9125"},
    {MessageText::AlsoReplaces, TextSection::Other, "9130"},
    {MessageText::SaveAllTheSame, TextSection::Other, "9131"},
    {MessageText::SaveOwnName, TextSection::Other, "9132"},
    {MessageText::OwnNameInTheWay, TextSection::Other, "9133"},
    {MessageText::ReplacesOpenData, TextSection::Other, "9134"},
    {MessageText::PermissionDenied, TextSection::Other, "9135"},
    {MessageText::NotPermitted, TextSection::Other, "9136"},
    {MessageText::IsAFolder, TextSection::Other, "9137"},
    {MessageText::NoSuchFile, TextSection::Other, "9138"},
    {MessageText::NotAFolder, TextSection::Other, "9139"},
    {MessageText::NameTooLong, TextSection::Other, "9140"},
    {MessageText::InputOutputError, TextSection::Other, "9141"},
    {MessageText::DeviceBusy, TextSection::Other, "9142"},
    {MessageText::TextFileBusy, TextSection::Other, "9143"},
    {MessageText::TooManyOpenFiles, TextSection::Other, "9144"},
    {MessageText::FileExists, TextSection::Other, "9145"},
    {MessageText::NoSuchDevice, TextSection::Other, "9156"},
    {MessageText::NoDeviceOrAddress, TextSection::Other, "9160"},
    {MessageText::NotATerminal, TextSection::Other, "9157"},
    {MessageText::InvalidArgument, TextSection::Other, "9158"},
    {MessageText::ResourceUnavailable, TextSection::Other, "9159"},
    {MessageText::OutOfMemory, TextSection::Other, "9167"},
    {MessageText::OtherSystemError, TextSection::Other, "9146"},
    {MessageText::SavedContentsGone, TextSection::Other, "9147"},
    {MessageText::GivenTwiceInOneSave, TextSection::Other, "9148"},
    {MessageText::OutsideJournalFolder, TextSection::Other, "9149"},
    {MessageText::WriterOwnName, TextSection::Other, "9150"},
    {MessageText::PdfOwnName, TextSection::Other, "9151"},
    {MessageText::NoPortChosen, TextSection::Other, "9152"},
    {MessageText::NotASystemPort, TextSection::Other, "9153"},
    {MessageText::PortNotOpen, TextSection::Other, "9154"},
    {MessageText::JoinDialout, TextSection::Other, "9155"},
    {MessageText::SettingNotSaved, TextSection::Other, "9161"},
    {MessageText::PortChoiceNotSaved, TextSection::Other, "9162"},
    {MessageText::PortUsedUntilEnd, TextSection::Other, "9163"},
    {MessageText::VersionNotStarted, TextSection::Other, "9164"},
    {MessageText::CommandNotCompleted, TextSection::Other, "9165"},
    {MessageText::FaultOfTheProgram, TextSection::Other, "9166"},
    {MessageText::ChannelListFull, TextSection::Other, "9168"},
    {MessageText::SetupFileUnusable, TextSection::Other, "9169"},
    {MessageText::SetupKeyInvalid, TextSection::Other, "9170"},
    {MessageText::LeftOutAfter, TextSection::Other, "9400"},
    {MessageText::LeftOutRecord, TextSection::Other, "9401"},
    {MessageText::OpenedFromFirst, TextSection::Other, "9402"},
    {MessageText::MoreNotNamed, TextSection::Other, "9403"},
    {MessageText::FaultsHead, TextSection::Other, "9404"},
    {MessageText::RxNotDigits, TextSection::Other, "9405"},
    {MessageText::OffsetNotDigits, TextSection::Other, "9406"},
    {MessageText::RxOutsideBands, TextSection::Other, "9407"},
    {MessageText::NameControl, TextSection::Other, "9408"},
    {MessageText::AsStoredHead, TextSection::Other, "9409"},
    {MessageText::NotDigitsHead, TextSection::Other, "9410"},
    {MessageText::NothingWritten, TextSection::Other, "9411"},
    {MessageText::FaultyChannel, TextSection::Other, "9412"},
    {MessageText::FaultyFmPreset, TextSection::Other, "9413"},
    {MessageText::FaultyFmVfo, TextSection::Other, "9414"},
    {MessageText::FmNotDigits, TextSection::Other, "9415"},
    {MessageText::FmTooLarge, TextSection::Other, "9416"},
    {MessageText::FmOutsideBand, TextSection::Other, "9417"},
    {MessageText::TxOutsideBands, TextSection::Other, "9418"},
    {MessageText::FaultyEntry, TextSection::Other, "9419"},
    {MessageText::BlockEntry, TextSection::Other, "9420"},
    {MessageText::OutsideDomain, TextSection::Other, "9421"},
    {MessageText::OutsideSentAs, TextSection::Other, "9422"},
    {MessageText::DoesNotFit, TextSection::Other, "9423"},
    {MessageText::TwoByteCharacter, TextSection::Other, "9424"},
    {MessageText::NotItsDigits, TextSection::Other, "9425"},
    {MessageText::FewerDigits, TextSection::Other, "9426"},
    {MessageText::TextSentAs, TextSection::Other, "9427"},
    {MessageText::NoValues, TextSection::Other, "9428"},
    {MessageText::MarkedValue, TextSection::Other, "9429"},
    {MessageText::InUseField, TextSection::Other, "9430"},
    {MessageText::EmptyEntry, TextSection::Other, "9431"},
    {MessageText::ShiftDirectionField, TextSection::Other, "9432"},
    {MessageText::DisplayDetailField, TextSection::Other, "9433"},
    {MessageText::DigitCountField, TextSection::Other, "9434"},
    {MessageText::DigitsField, TextSection::Other, "9435"},
    {MessageText::FmVfoNotInUse, TextSection::Other, "9436"},
    {MessageText::BandPlanField, TextSection::Other, "9437"},
    {MessageText::KeptAsReadHead, TextSection::Other, "9438"},
    {MessageText::MarkedValueTip, TextSection::Other, "9471"},
    {MessageText::SaveOffer, TextSection::Msg, "9001"},
    {MessageText::FiveToneIdLength, TextSection::Msg, "900C"},
    {MessageText::LinkTestHead, TextSection::Msg, "9014"},
    {MessageText::LinkTestFirstStep, TextSection::Msg, "9010"},
    {MessageText::LinkTestSecondStep, TextSection::Msg, "9011"},
    {MessageText::LinkTestThirdStep, TextSection::Msg, "9012"},
    {MessageText::LinkTestFourthStep, TextSection::Msg, "9013"},
    {MessageText::KillOrStunWithoutWakeUp, TextSection::Option, "60300"},
    {MessageText::KillStunWakeUpShared, TextSection::Option, "60301"},
    {MessageText::KillStunWakeUpIsOwnId, TextSection::Option, "60350"},
}};

// Each row stands at its text's place: a name without its row, or a row out
// of order, does not build.
constexpr bool messageTextPlacesInOrder() {
  for (std::size_t i = 0; i < kMessageTextPlaces.size(); ++i)
    if (static_cast<std::size_t>(kMessageTextPlaces[i].text) != i || !kMessageTextPlaces[i].key)
      return false;
  return true;
}
static_assert(messageTextPlacesInOrder(),
              "kMessageTextPlaces must list every MessageText in order");

// The place of a message text in the language files.
constexpr const MessageTextPlace &placeOf(MessageText text) {
  return kMessageTextPlaces[static_cast<std::size_t>(text)];
}

// The section's name in a language file: "OTHER", "MSG" or "OPTION".
QString languageSectionName(TextSection section);

// The id of a message text of section "OTHER", for the tables that name
// texts by id (the fields a message names, beside the dialogs' captions).
constexpr int otherTextId(MessageText text) {
  int id = 0;
  for (const char *c = placeOf(text).key; *c; ++c)
    id = id * 10 + (*c - '0');
  return placeOf(text).section == TextSection::Other ? id : 0;
}

// The text in the current language file (empty where the file lacks it).
QString messageText(MessageText text);

} // namespace kt36
