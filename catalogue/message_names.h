// The catalogue's messages by what they say, grouped by the screen that shows
// them. The value is the message number in every section of message.dat;
// data/messages/ROLES.md tells the translators where each one appears.
#pragma once

namespace tavo {

enum class Msg : int {
  // Buttons and box titles
  help = 2,
  next = 3,
  back = 4,
  exit = 6,
  retry = 7,
  transfer = 14,
  warningTitle = 15,  // also the title of every box of the wizard

  // Shared by several screens
  cannotProgram = 16,
  pleaseWait = 37,
  readingDatabase = 38,
  nothingFound = 39,
  pressHelpForDetails = 61,
  contactSupport = 66,

  // Welcome screen: the lines drawn in order, and its help
  welcomeLine1 = 17,
  welcomeLine2 = 18,
  welcomeLine3 = 100,
  welcomeLine4 = 19,
  usbOrSound = 20,
  keepRemoteAtHand = 21,
  databaseDate = 22,
  pressNextToBegin = 23,
  welcomeHelpFirst = 24,  // 24-25 the purpose, 26-30 the five steps
  welcomeHelpPurposeEnd = 25,
  welcomeHelpStep1 = 26,
  welcomeHelpStep5 = 30,
  closeHelpHint = 31,
  closeHelpKey = 32,

  // Brand entry and brand search
  brandPrompt = 8,
  modelPrompt = 9,
  brandHelp = 35,
  emptyBrandHint = 36,
  checkBrandSpelling = 40,
  allBrands = 41,
  noCloseBrand = 42,
  modelEntryHelp = 43,
  modelEntryHints = 44,  // 44-46
  modelEntryHintsEnd = 46,

  // Model list and model details
  modelTooShort = 48,
  noModelMatches = 49,
  first200Listed = 50,
  typeMoreOfModel = 51,
  checkModelName = 52,
  chooseModelHelp = 53,
  modelNotListedHelp = 54,
  appliance = 12,
  codeSet = 13,
  noCodeSetForModel = 57,
  chooseAnotherModel = 58,
  codeSetShownHelp = 59,
  pressNextToPrepare = 60,

  // Transfer preparation
  wrongInterface = 62,
  interfaceCannotProgram = 65,
  readyToTransfer = 67,
  usbHelpFirst = 68,  // 68-73
  usbHelpLast = 73,
  holdVolumeKeys = 74,  // 74-75
  thenPressTransfer = 75,
  holdProgrammeKeys = 85,  // 85-86
  thenPressTransferBySound = 86,
  soundHelpFirst = 88,  // 88-97
  soundHelpLast = 97,

  // USB transfer and its results
  transferInProgress = 33,
  remoteWarning = 34,
  transferFailed = 55,
  transferDone = 56,
  notAccepted = 77,  // 77-79
  pressRetry = 78,
  checkBatteries = 79,
  noValidAnswer = 80,
  transferredCheckAppliance = 81,
  refused = 82,
  notCompleted = 83,
  brokenOff = 84,

  // Sound transfer
  soundRetryHelp = 97,  // 97-98
  retryOrExit = 98,
  soundPlayed = 99,
  soundNotPlayed = 107,

  // The sound check: the transfer sound heard through the microphone
  checkSoundButton = 145,
  checkSoundHelp = 146,
  checkingSound = 147,
  heardExactly = 148,
  heardExactlyHelp = 149,
  heardDamaged = 150,
  damagedStartLost = 151,   // help
  damagedBrokeOff = 152,    // help; %1: the image bytes heard
  damagedWrongBytes = 153,  // help; %1: how many bytes differ
  heardTooQuietly = 154,    // %1: dB below full scale
  heardTooQuietlyHelp = 155,
  heardNothing = 156,
  heardNothingHelp = 157,
  noMicrophone = 158,
  noMicrophoneHelp = 159,
  testVolumeButton = 160,
  volumeRight = 161,
  volumeTooLow = 162,  // %1: dB to raise it by
  volumeTooHigh = 163,
  testVolumeHelp = 164,

  // Every final screen
  programAnother = 130,

  // The help box
  closeHelp = 136,  // Help's caption while the box is open

  // USB interface
  interfaceNotOpenable = 108,
  interfaceUnreadable = 132,  // plugged in, but its device information cannot be read
  interfaceLost = 109,
  interfaceInUse = 110,
  interfaceInUseHelp = 111,

  // Model not listed: the brand's code sets tried one after another
  modelNotListed = 112,  // the button on the model list
  notListedButtonHelp = 113,
  applianceKindQuestion = 114,
  applianceKindHelp = 115,
  trialCodeSetOfMany = 116,  // %1 of %2: code number, category, models, example
  trialCodeSetOfOne = 117,
  trialHelp = 118,
  applianceAnswers = 119,
  yes = 120,
  no = 121,
  trialQuestionHelp = 122,
  codeSetWorks = 123,  // %1: the code number
  codeSetWorksHelp = 124,
  codeSetWorksHighHelp = 133,  // the same for a code number that service mode cannot take
  noCodeSetWorked = 125,
  noCodeSetWorkedHelp = 126,
  codeSetSkipped = 127,  // %1: the code number
  brandHasNoCodeSets = 128,
  kindCannotProgram = 134,  // the code sets of the kind chosen give no image: nothing was sent
  kindCannotProgramHelp = 135,
  chooseBrandFirst = 129,
  // The database folder replaced while the window is open
  databaseReplaced = 131,
  serviceDatabaseReplaced = 137,  // the service mode's choice is kept
  databaseGone = 138,

  // Service mode
  programNumberDigits = 63,
  invalidCodeFile = 76,
  valueOutOfRange = 87,
  programNumberHelp = 101,
  codeFileHelp = 102,  // 102-103
  codeFileHelpSize = 103,
  serviceHelp = 104,  // 104-105
  timerHelp = 105,
  timerPrompt = 106,
};

}  // namespace tavo
