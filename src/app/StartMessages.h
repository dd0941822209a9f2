#pragma once

#include <QString>
#include <QStringList>

class SingleInstance;

// What a start tells the teacher when it cannot hand its documents to the program that
// runs already.
namespace StartMessages {

// A program runs already (or is being started or ended) but did not take the documents.
QString unanswered(const QStringList& documents);
// Why a start cannot find a running program, and what the teacher can do about it.
QString alone(const SingleInstance& singleInstance);

}
