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
  QCoreApplication::exit(1);
  return false;
}

void prepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("tavo-setup"));
  QApplication::setDesktopFileName(QStringLiteral(TAVO_APP_ID));
  if (auto* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
  (void)app;
}

namespace {

QString argumentOf(std::string_view bytes) {
  QString text;
  while (!bytes.empty()) {
    const std::size_t length = utf8SequenceLength(bytes);
    if (length == 0) {
      text += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[0])));
      bytes.remove_prefix(1);
    } else {
      text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
      bytes.remove_prefix(length);
    }
  }
  return text;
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
  for (qsizetype i = 0; i <= argument.size(); ++i) {
    const bool escaped = i < argument.size() && argument[i].unicode() >= 0xDC80 &&
                         argument[i].unicode() <= 0xDCFF && (i == 0 || !argument[i - 1].isHighSurrogate());
    if (!escaped && i < argument.size()) continue;
    bytes += argument.mid(plainFrom, i - plainFrom).toStdString();
    if (escaped) bytes += static_cast<char>(argument[i].unicode() - 0xDC00);
    plainFrom = i + 1;
  }
  return bytes;
}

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
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and the licence and end."));
  const QCommandLineOption data(QStringList{QStringLiteral("data")},
                                QStringLiteral("Use the code database in <dir>."), QStringLiteral("dir"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(data);
  // Qt's own options, which the application object takes later.
  for (const char* name :
       {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry", "qwindowgeometry",
        "qwindowicon", "qwindowtitle", "style", "stylesheet", "session"}) {
    QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(qtOption);
  }
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
    QCommandLineOption qtOption(QString::fromLatin1(name));
    qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(qtOption);
  }

  StartOptions options;
  if (!parser.parse(args)) {
    options.exitCode = 2;
    options.error = parser.errorText().toStdString() + " (see tavo-setup --help)";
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
    const QString dir = parser.value(data);
    if (dir.isEmpty()) {
      options.exitCode = 2;
      options.error = "--data needs a folder";
      return options;
    }
    options.dataDir = bytesOfArgument(dir);
  }
  return options;
}

}  // namespace tavo
