#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor {

// A failure reported by the system's print spooler, carrying its reason.
class SpoolerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The system's print spooler as the printer object uses it: one printer open
// at a time, one raw job at a time on it. Every failure throws SpoolerError
// with the spooler's own reason. One implementation per platform, chosen at
// build time (makeSystemSpooler), and fakes in the tests.
class SpoolerBackend {
  public:
    virtual ~SpoolerBackend() = default;

    // Printer names: the system's default printer first when one is set, then
    // the others in the spooler's order.
    virtual std::vector<std::string> listPrinters() = 0;

    // Opens the named printer for later jobs, closing any printer open before.
    virtual void openPrinter(const std::string& name) = 0;
    virtual void closePrinter() noexcept = 0;

    // Starts one raw job named `title` on the open printer.
    virtual void startJob(const std::string& title) = 0;
    virtual void writeJob(std::string_view bytes) = 0;
    // Hands the finished job to the spooler for delivery.
    virtual void finishJob() = 0;
    // Gives up a started job after a failure; never throws.
    virtual void abortJob() noexcept = 0;
};

}  // namespace kalvor
