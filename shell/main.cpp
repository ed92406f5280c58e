// tavo-setup: the setup wizard. It reads its data from the current folder, or
// from the folder given as its one argument.
#include "shell/Form1.h"
#include "shell/application.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tavo::prepareApplication(app);
  Form1::Services services;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) services.dataDir = args.at(1).toStdString();
  Form1 form(services);
  if (!form.form_load()) return 1;
  return QApplication::exec();
}
