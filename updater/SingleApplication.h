#pragma once

#include "updater/SingleInstance.h"

#include <QApplication>

namespace renewel
{

// The application object of Renewel, holding the single-instance lock for
// the whole run.
class SingleApplication : public QApplication
{
public:
    SingleApplication(int& argc, char** argv);
    ~SingleApplication() override;

    bool lock();

private:
    SingleInstance m_instance;
};

} // namespace renewel
