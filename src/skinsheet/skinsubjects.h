#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zembrac {

// Whom a selector of a sheet written out by allowedSheet() reaches: its subject, the last
// compound, by type, #name, .class and ::part, in its :states. Its containers narrow it
// further, but a subject is all that is read here: what it may reach, it is taken to.
struct SkinSubject {
    QString type; // a class, "*", or empty for any
    QString name; // the #name, or empty for any
    QStringList classes;
    QString part; // empty for the control itself
    QStringList states;
};

[[nodiscard]] SkinSubject subjectOf(const QString& selector);

// The subjects of every selector of every rule of an allowed sheet.
[[nodiscard]] std::vector<SkinSubject> subjectsOf(const QString& allowedSheet);

} // namespace zembrac
