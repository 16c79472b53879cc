#include "host/client/MainWindow.h"

#include <QLabel>
#include <QProgressBar>

int main(int argc, char** argv) {
    return tessara::host::RunZepHost(argc, argv);
}
