#pragma once
// The session of included and excluded documents of one matching window:
// its references as rows of MATCH_AUX under the time the window was made,
// which the candidate queries of the matching read.
#include <QDateTime>
#include <QString>
#include <stdexcept>

class QPlainTextEdit;

namespace warf {

class TTabXForm;

// A failure of the matching with the text for the user.
class ErroreMatch : public std::runtime_error {
public:
    explicit ErroreMatch(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& text() const { return testo_; }

private:
    QString testo_;
};

// The text of any failure: the engine's, the dataset's or the match's own.
QString TestoErroreMatch(const std::exception& e);

class TIncEscDoc {
public:
    // The session is stamped with the current time (or `stamp`, for tests).
    explicit TIncEscDoc(TTabXForm** contesto, const QDateTime& stamp = QDateTime());
    // Removes the session's rows (a failure is not reported).
    ~TIncEscDoc();
    TIncEscDoc(const TIncEscDoc&) = delete;
    TIncEscDoc& operator=(const TIncEscDoc&) = delete;

    const QDateTime& DataSessione() const { return sessione_; }
    bool EsclusiPresenti() const { return esclusi_; }
    bool InclusiPresenti() const { return inclusi_; }

    // Deletes the session's rows and every row of a session older than this
    // one by more than 15 days, and commits; both flags become false.
    // Raises ErroreMatch on failure.
    void AzzeraSessione();
    // AzzeraSessione, then one row per reference of the texts (kind 'E' for
    // the excluded, 'I' for the included), committed together. An id that
    // is not a whole number, a line too long for the table or a failed
    // insert raises ErroreMatch and stores none of the rows.
    void PopolaSessione(const QString& esclusi, const QString& inclusi);

    // Appends the reference of the document to the memo unless its text
    // already holds it; whether it was appended.
    static bool AggiungiDocumento(const QString& linea, const QString& id, QPlainTextEdit* memo);

private:
    TTabXForm** contesto_;
    QDateTime sessione_;
    bool esclusi_ = false, inclusi_ = false;
};

} // namespace warf
