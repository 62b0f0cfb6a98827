#pragma once
// Reminder contacts of a customer instalment query ("Segnalaz. &mail" of
// the instalment window): the instalments the query header selects shown
// in a preview, and for each of them one contact of the contact log whose
// title and text come from a reminder profile, its tags filled with the
// instalment's values. The contacts of a run are gathered in a contact
// list, written in one transaction (all or nothing), and the list is then
// handed to the contacts library for sending. The instalments are left
// as they are.
//
//     TMailScadCliForm f(owner, form.ComposizioneCorrente(), &form.ModuloScadenze);
//     f.showModal();
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <utility>
#include <vector>

#include "accounting/instalments/ComposizioneScadenze.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleScadPagF;
class TIntScadForm;
class TTabXForm;
class TZynGrid;

// The values of one instalment by column name, in the preview's column
// order (NULL as an empty text).
using ValoriColonne = std::vector<std::pair<QString, QString>>;

// The profile text with every "<COLUMN>" of the columns given replaced by
// the column's value; tags naming no column (or another case) stay.
QString CompilaTestoSegnalazione(const QString& testo, const ValoriColonne& colonne);

// The contact's file: "PRAUTO" and the number left-padded to 8 digits.
QString PraticaSegnalazione(qint64 numero);

// The operation title as stored in the contact list: each single quote
// becomes the acute accent.
QString TitoloListaSegnalazioni(const QString& titolo);

class TMailScadCliForm : public plat::Dialog {
    Q_OBJECT
public:
    // `anteprima`: the composition of the current header, run unchanged
    // for the preview in a transaction of the window's own.
    TMailScadCliForm(QWidget* owner, const TComposizione& anteprima, TDataModuleScadPagF** modulo);
    ~TMailScadCliForm() override;

    TDataModuleScadPagF** ModuloScadenze;
    TTabXForm** TabX;

    QPushButton* ButtonTitoloOperazione;       // "Titolo operaz."
    QLineEdit* EditTitoloOperazione;
    QPushButton* ButtonIDFraseSegnalazScad;    // "&Profilo segnalaz."
    QLineEdit* EditIDFraseSegnalazScad;
    // The profile's title, description and text, read-only.
    QLineEdit* EditTitoloFrase;
    QLineEdit* EditDescrizioneFrase;
    QPlainTextEdit* MemoTestoFrase;
    QTimer TimerIDFraseSegnalazScad;           // 200 ms, once
    TZynGrid* GridAnteprima;
    plat::Query QueryAnteprima;
    plat::DataSource SourceAnteprima;
    QPushButton* ButtonGenera;                 // "&Genera segnalaz."
    QPushButton* ButtonChiudi;

    // The ID of the list the last run committed (0: none yet).
    qint32 UltimaLista = 0;

    void EditIDFraseSegnalazScadChange();
    void TimerIDFraseSegnalazScadTimer();
    void ButtonIDFraseSegnalazScadClick();
    // The checks, the question, the run and the hand-over to the library.
    void ButtonGeneraClick();

private:
    struct Profilo {
        QString Descrizione, Testo;
        bool TestoNullo = true;
    };
    // The profile typed, checked in order; false (told, focus moved) when
    // the run cannot start.
    bool controllaRichiesta(Profilo& profilo);
    // Writes list, contacts and details in one transaction; false (told,
    // nothing written) on a failure.
    bool generaContatti(const Profilo& profilo, qint64 totale);
    void consegnaLista(qint32 lista);
    bool mostraProfilo(const QString& id);
    void svuotaProfilo();

    plat::Transaction trAnteprima_;
    TComposizione anteprima_;
};

// The command on the window's current header, after its checks.
void SegnalazioniMail(TIntScadForm& form, const TComposizione& composizione);
// Gives the window its "Segnalaz. &mail" command.
void CollegaSegnalazioniMail(TIntScadForm& form);

} // namespace warf
