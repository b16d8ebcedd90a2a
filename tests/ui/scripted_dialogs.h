/*
 * Replaces the dialog service in tests. Every call appends a Shown record, file dialogs also keep
 * their spec in fileDialogs, and each question takes its reply from the front of answers or files.
 * A test fills the queues before it acts and checks the records afterwards.
 */
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_service.h"

namespace kalvor::testing {

// Dialogs answered by the test: every message is recorded, every question is
// answered from a queue (Yes / OK when the queue is empty, Cancel for files).
class ScriptedDialogs : public DialogService {
  public:
    struct Shown {
        // "message", "confirm", "confirm-no" (No the default), "okcancel",
        // "open", "save"
        std::string kind;
        std::string caption;
        std::string text;
        // Both confirm kinds always record Confirmation and okcancel records Error; only
        // showMessage records the icon it is given.
        MessageIcon icon = MessageIcon::Information;
    };

    void showMessage(std::string_view caption, std::string_view text, MessageIcon icon) override {
        shown.push_back({"message", std::string(caption), std::string(text), icon});
    }
    bool confirm(std::string_view caption, std::string_view text) override {
        shown.push_back(
            {"confirm", std::string(caption), std::string(text), MessageIcon::Confirmation});
        return answer();
    }
    bool confirmDefaultNo(std::string_view caption, std::string_view text) override {
        shown.push_back(
            {"confirm-no", std::string(caption), std::string(text), MessageIcon::Confirmation});
        return answer();
    }
    bool askOkCancel(std::string_view caption, std::string_view text) override {
        shown.push_back({"okcancel", std::string(caption), std::string(text), MessageIcon::Error});
        return answer();
    }
    std::optional<std::filesystem::path> chooseFileToOpen(const FileDialogSpec& spec) override {
        fileDialogs.push_back(spec);
        // File dialogs store the spec's filterName and pattern in caption and text, so tests check
        // those fields there.
        shown.push_back({"open", spec.filterName, spec.pattern, MessageIcon::Information});
        return nextFile();
    }
    std::optional<std::filesystem::path> chooseFileToSave(const FileDialogSpec& spec) override {
        fileDialogs.push_back(spec);
        shown.push_back({"save", spec.filterName, spec.pattern, MessageIcon::Information});
        return nextFile();
    }

    std::vector<Shown> shown;
    std::vector<FileDialogSpec> fileDialogs;
    // Each confirm, confirmDefaultNo or askOkCancel call takes one value, in call order;
    // confirmDefaultNo takes from the same queue, so its No default is not applied.
    std::deque<bool> answers;
    // A queued std::nullopt is returned as it is, so a test can cancel one dialog and pick a file
    // in the next.
    std::deque<std::optional<std::filesystem::path>> files;

  private:
    bool answer() {
        if (answers.empty()) {
            return true;
        }
        const bool next = answers.front();
        answers.pop_front();
        return next;
    }
    std::optional<std::filesystem::path> nextFile() {
        if (files.empty()) {
            return std::nullopt;
        }
        // This is copied before pop_front, because pop_front invalidates the reference that front
        // returns.
        auto next = files.front();
        files.pop_front();
        return next;
    }
};

}  // namespace kalvor::testing
