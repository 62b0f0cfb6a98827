#pragma once
// The commands of the customer-order row editor that write rows for the
// user: the six phrase buttons and a phrase chosen by the window, free
// text, the gift row of the current article, the second unit of measure in
// the row notes, the row's storage location and the row photo. The row
// writers are the row core's (StrumentiRiga.h) reached through the order's
// TScritturaRighe; this class binds them to the order's frame, its fields
// and its read-only state. Every click is guarded: no exception leaves a
// handler.
#include <QObject>
#include <QString>

#include "documents/core/rows/StrumentiRiga.h"
#include "documents/core/editor/Aiutante.h"

namespace warf {

class TFrameOrdCTestoEdit;

// The second-unit value as it is written into the notes: the first "."
// typed becomes the decimal ",", the rest stays as typed.
QString ValoreUdm2Digitato(const QString& valore);
// The value of the first "<Q UDM2=" tag of the notes (empty when none).
QString ValoreUdm2Note(const QString& note);
// The notes with the second-unit value: the first "<Q UDM2=" tag takes it,
// else the tag is appended on a new line (CR LF), or is the whole notes
// when they are empty.
QString NoteConValoreUdm2(const QString& note, const QString& valore);

class TComandiRigheOrdC : public TAiutante {
    Q_OBJECT
public:
    // Connects the frame's phrase, second-unit, location and photo buttons.
    explicit TComandiRigheOrdC(TFrameOrdCTestoEdit& frame);

    // The ways of writing rows bound to the order's frame.
    TScritturaRighe Scrittura();

    // ---- Row writers (nothing on read-only rows).
    // The phrase as description rows cut at the width of DESCRIZIONE:
    // appended (`inCoda`) or following the current row.
    void RiportaFrase(const QString& codice, bool inCoda);
    // Free text below or above the current row, cut at 50 characters or
    // wrapped at whole words (`aCapo`).
    void RiportaTesto(const QString& testo, bool sotto, bool aCapo);
    // "Aggiungi omaggio abbinato ad articolo corrente".
    void AggiungiOmaggio();

    // ---- Click handlers.
    // Phrase button n (1 to 6): appended on an empty table or at the last
    // row, else after the current row.
    void PersButtonClick(int n);
    // "Testo libero": the dialog, then RiportaTesto ("below" only on an
    // empty table).
    void TestoLiberoClick();
    void ButtonUDM2Click();
    void ButtonUbicazioniClick();
    void ButtonVykPhotoClick();

private:
    bool solaLettura() const;
    bool senzaRighe();
    QString campo(const char* colonna) const;

    TFrameOrdCTestoEdit& f_;
};

} // namespace warf
