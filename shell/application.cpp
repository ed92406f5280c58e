/*
 * Reads the command line of tavo-setup before a window exists, and keeps exceptions in event
 * handlers from passing through Qt. argumentList turns argv into strings that keep bytes outside
 * UTF-8, parseStartOptions judges them, and bytesOfArgument gives the bytes back for the data
 * folder and for messages. The parsing prints nothing and ends nothing itself: the outcome, with
 * any exit code and text, is returned in StartOptions.
 */
#include "shell/application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>

#include "core/guarded_main.h"
#include "core/text_bytes.h"

#ifndef TAVO_VERSION
#define TAVO_VERSION "unknown"
#endif

namespace tavo {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    reportException("tavo-setup");
  }
  // Reached only after an exception. exit() just asks the event loop to end, so this call still
  // returns to Qt in the normal way.
  QCoreApplication::exit(1);
  return false;
}

void prepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("tavo-setup"));
  QApplication::setDesktopFileName(QStringLiteral(TAVO_APP_ID));
  // create gives null when Qt has no such style, and the current one then stays. The application
  // takes ownership of the style.
  if (auto* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
  (void)app;
}

namespace {

QString argumentOf(std::string_view bytes) {
  QString text;
  while (!bytes.empty()) {
    const std::size_t length = utf8SequenceLength(bytes);
    if (length == 0) {
      // The byte E9 on its own becomes U+DCE9. Only one byte is passed over, so valid text right
      // after it is still read as UTF-8.
      text += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[0])));
      bytes.remove_prefix(1);
    } else {
      text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
      bytes.remove_prefix(length);
    }
  }
  return text;
}

// Qt's own options, which the application object takes later.
constexpr const char* qtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin", "display",    "geometry",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "style",  "stylesheet", "session"};
constexpr const char* qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The argument that the parser refused, said as tavo says it: an option it does
// not know (with its value, as typed), or one whose value is missing. Single
// hyphens name long options too, as Qt's -platform.
std::string refusal(const QStringList& args, const QStringList& valueOptions, const QStringList& flags) {
  // Goes through the arguments in the parser's order, past the program's name. For "--data /tmp
  // --foo=1" it skips /tmp as the value of data and reports '--foo=1'.
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    // What follows "--" is no option, and neither is a lone hyphen.
    if (arg == QLatin1String("--")) break;
    if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) continue;
    const QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1).section(QLatin1Char('='), 0, 0);
    const bool valueGiven = arg.contains(QLatin1Char('='));
    if (valueOptions.contains(name)) {
      if (valueGiven) continue;
      if (i + 1 == args.size())
        return bytesOfArgument(arg) + (name == QLatin1String("data") ? " needs a folder" : " needs a value");
      // The next argument is this option's value even when it starts with a hyphen, so it must not
      // be judged as an option.
      ++i;
    } else if (!flags.contains(name) || valueGiven) {
      return "unknown option '" + bytesOfArgument(arg) + "' (see tavo-setup --help)";
    }
  }
  return "bad arguments (see tavo-setup --help)";
}

}  // namespace

QStringList argumentList(int argc, char* argv[]) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << argumentOf(argv[i]);
  return args;
}

std::string bytesOfArgument(const QString& argument) {
  std::string bytes;
  qsizetype plainFrom = 0;
  // Runs one step past the end, so that the plain text after the last escaped byte is added too.
  for (qsizetype i = 0; i <= argument.size(); ++i) {
    // A low surrogate after a high one is half of a real character beyond U+FFFF and stays text.
    // The range starts at DC80 because bytes below 80 are valid UTF-8 and are never escaped.
    const bool escaped = i < argument.size() && argument[i].unicode() >= 0xDC80 &&
                         argument[i].unicode() <= 0xDCFF && (i == 0 || !argument[i - 1].isHighSurrogate());
    if (!escaped && i < argument.size()) continue;
    bytes += argument.mid(plainFrom, i - plainFrom).toStdString();
    // U+DCE9 gives back the byte E9.
    if (escaped) bytes += static_cast<char>(argument[i].unicode() - 0xDC00);
    plainFrom = i + 1;
  }
  return bytes;
}

// The order of the checks decides which answer wins: a refused option comes before help, help
// before version, and both before a stray argument or an empty data folder.
StartOptions parseStartOptions(const QStringList& args) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);  // -platform, as Qt takes it
  parser.setApplicationDescription(
      QStringLiteral("Programs a KORVELAN TAVO RC / PRISA RC universal remote control for an appliance:\n"
                     "pick a language, a brand and a model, and the image goes to the remote through\n"
                     "the USB infrared interface or as a sound.\n"
                     "\n"
                     "The code database and the tool's own files are each taken from the first of:\n"
                     "--data DIR, $TAVO_DATA_DIR, the current folder, $XDG_DATA_HOME/tavo-setup,\n"
                     "each of $XDG_DATA_DIRS + /tavo-setup, and the install's own data folder that\n"
                     "holds them. 'tavo database info' shows which."));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this text and end."));
  const QCommandLineOption version(
      QStringList{QStringLiteral("V"), QStringLiteral("v"), QStringLiteral("version")},
      QStringLiteral("Show the version and the licence and end."));
  const QCommandLineOption data(QStringList{QStringLiteral("data")},
                                QStringLiteral("Use the code database in <dir>."), QStringLiteral("dir"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(data);
  // Both lists collect the names given to the parser, so that refusal() knows the same options; an
  // option added to the parser belongs in one of them too.
  QStringList valueOptions = data.names();
  QStringList flags = help.names() + version.names();
  // Declared so that the parser does not refuse them; their values are not used here.
  for (const char* name : qtValueOptions) {
    QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(qtOption);
    valueOptions << qtOption.names();
  }
  for (const char* name : qtFlags) {
    QCommandLineOption qtOption(QString::fromLatin1(name));
    qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(qtOption);
    flags << qtOption.names();
  }

  StartOptions options;
  // parse() only reports failure, whereas process() would print a message and end the program
  // itself.
  if (!parser.parse(args)) {
    options.exitCode = 2;
    options.error = refusal(args, valueOptions, flags);
    return options;
  }
  if (parser.isSet(help)) {
    options.exitCode = 0;
    // No application object yet: the parser cannot know the program's name.
    options.text = parser.helpText()
                       .replace(QStringLiteral("<executable_name>"), QStringLiteral("tavo-setup"))
                       .toStdString();
    return options;
  }
  if (parser.isSet(version)) {
    options.exitCode = 0;
    options.text =
        "tavo-setup " TAVO_VERSION
        "\n"
        "Copyright (C) 2026 the tavo-setup authors\n"
        "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    return options;
  }
  if (!parser.positionalArguments().isEmpty()) {
    options.exitCode = 2;
    options.error = "unexpected argument '" + parser.positionalArguments().front().toStdString() +
                    "' (give a data folder with --data DIR)";
    return options;
  }
  if (parser.isSet(data)) {
    // When --data is given more than once, the last one counts.
    const QString dir = parser.value(data);
    // "--data=" gets past the parser with an empty value. It is refused here because an empty
    // dataDir means that the option was not given.
    if (dir.isEmpty()) {
      options.exitCode = 2;
      options.error = "--data needs a folder";
      return options;
    }
    // Turned back into bytes, so a folder whose name is not UTF-8 is still found.
    options.dataDir = bytesOfArgument(dir);
  }
  return options;
}

}  // namespace tavo
