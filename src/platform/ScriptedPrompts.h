/*
 * Tests drive the code through this class instead of real dialogs. Every prompt first records what
 * it was asked into a public list, then takes the oldest queued answer, or a fixed fallback when
 * its queue is empty. File answers pass through path(), so a null QString in the queue answers
 * like a cancelled dialog, while an empty string that is not null is returned as a path.
 */
#pragma once

#include "Prompts.h"

#include <QStringList>

#include <deque>

namespace platform {

// Answers the dialogs from queues filled by a test and records what was asked. An empty queue
// or a null path answers like a cancelled dialog (or Nein).
class ScriptedPrompts : public Prompts {
public:
    // Answers are used front first, one per call, so a test queues them in the order the code
    // under test will ask.
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<std::optional<editor::Rgb>> colorAnswers;
    std::deque<bool> confirmAnswers;
    std::deque<Answer> askAnswers;

    // A request is recorded even when its queue is empty, so a test can still check what was asked
    // on a cancelled path.
    std::vector<OpenFileRequest> openRequests;
    std::vector<SaveFileRequest> saveRequests;
    std::vector<editor::Rgb> colorRequests;
    QStringList confirmations; // "caption: text"
    QStringList questions;     // "caption: text"
    QStringList warnings;
    QStringList errors;

    std::optional<QString> openFile(const OpenFileRequest& request) override {
        openRequests.push_back(request);
        return path(next(openAnswers, QString()));
    }
    std::optional<QString> saveFile(const SaveFileRequest& request) override {
        saveRequests.push_back(request);
        return path(next(saveAnswers, QString()));
    }
    std::optional<editor::Rgb> chooseColor(editor::Rgb initial) override {
        colorRequests.push_back(initial);
        // A queued nullopt answers like a cancelled colour dialog, the same as an empty queue.
        return next(colorAnswers, std::optional<editor::Rgb>{});
    }
    bool confirm(const QString& caption, const QString& text) override {
        confirmations << caption + QStringLiteral(": ") + text;
        return next(confirmAnswers, false);
    }
    // An empty queue answers Nein.
    Answer ask(const QString& caption, const QString& text) override {
        questions << caption + QStringLiteral(": ") + text;
        return next(askAnswers, Answer::No);
    }
    void warning(const QString& text) override { warnings << text; }
    void error(const QString& text) override { errors << text; }

private:
    // Only a null string means cancel; an empty one that is not null becomes a path.
    static std::optional<QString> path(const QString& answer) {
        if (answer.isNull()) {
            return std::nullopt;
        }
        return answer;
    }
    // The front answer is moved out before it is popped; the fallback is copied only when the
    // queue is empty.
    template <typename T> static T next(std::deque<T>& queue, const T& fallback) {
        if (queue.empty()) {
            return fallback;
        }
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};

} // namespace platform
