#pragma once
// The header notes of a transport note: the notes dialog with its
// unit-of-measure print tags, and the charges percentage of an incoming
// note kept as a tag in the notes.
#include <QString>

#include "documents/core/dialogs/Messaggi.h"
#include "platform/ui/Form.h"

class QPushButton;
class QRadioButton;
class QButtonGroup;

namespace warf {

class TDataModuleLert;

// The notes dialog of the header: the notes dialog of the documents with a
// button that appends a print tag.
class TNoteDDTForm : public TNoteForm {
    Q_OBJECT
public:
    TNoteDDTForm(QWidget* owner, const QString& testo, const QString& caption, const QString& descrizione,
                 bool solaLettura);

    QPushButton* ButtonTagUDM;
    QPushButton* ButtonOk1;  // editable mode
    QPushButton* ButtonOk2;  // read-only mode, centred

    void ButtonTagUDMClick();
};

// The choice of the unit-of-measure print tag.
class TNoteTagUdmForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TNoteTagUdmForm(QWidget* owner);

    QButtonGroup* RadioOpzioni;  // ids 0 and 1, in the order of the tags
    QRadioButton* RadioUdm2;
    QRadioButton* RadioUdm2NdaQStd;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The tag of the chosen item.
    QString TagScelto() const;
};

// "Note" of the header: edits the notes in the notes dialog; true and the
// notes replaced on OK, the notes unchanged otherwise.
bool ModificaNoteTestataDDT(QWidget* owner, QString& note);

// The charges percentage written in header notes (0 without the tag or when
// its value is not a number).
double PercOneriDaNote(const QString& note);

// "Perc. Oneri" of an incoming note: the charges dialog with the goods
// value (the number in `totaleMerce`, 0 when unreadable), the stored
// transport and packing costs of the note `idDDTCar` (0 when it is not
// stored) and the percentage of the notes; on OK the notes end with the
// dialog's percentage as their charges tag and true is answered.
bool InserisciPercOneri(QWidget* owner, QString& note, const QString& totaleMerce, TDataModuleLert& dm,
                        const QString& idDDTCar);

} // namespace warf
