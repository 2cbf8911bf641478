/*
 * Passes start-up to QApplication and lock requests to the SingleInstance member.
 */
#include "updater/SingleApplication.h"

namespace renewel
{

SingleApplication::SingleApplication(int& argc, char** argv) : QApplication(argc, argv) {}

SingleApplication::~SingleApplication() = default;

bool SingleApplication::lock()
{
    return m_instance.lock();
}

} // namespace renewel
