#include "host/script/ExecUlx.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return tessara::host::ExecUlx(QCoreApplication::arguments().mid(1));
}
