#pragma once
// "Cerca Seriali": finds a row serial by serial, article, description, lot,
// customer, supplier or company name, shows its stock and the description
// of the row that created it, opens its history, ancestry and dependants,
// runs the two value recalculations and hands the chosen serial back to
// its opener.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <vector>

#include "documents/core/seriali/RigaCreazioneSeriale.h"

#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lazy.h"

namespace warf {

class TDataModuleLert;
class TZynGrid;

// The texts of the seven filter edits and the stock check box.
struct TFiltriSeriali {
    QString Seriale, Articolo, Descrizione, Lotto, CodCliente, CodFornitore, RagSoc;
    bool EscludiGiacenzaNulla = false;
};

// The search statement of the filters: every non-empty filter is a
// CONTAINING on its own column with its text bound (quotes as "´"); the
// values go to `parametri`.
QString TestoRicercaSeriali(const TFiltriSeriali& filtri, ParametriSql& parametri);

class TCercaSerialiForm : public plat::Dialog {
    Q_OBJECT
public:
    // An empty warehouse means the current warehouse of the module's
    // warehouse data module. Opens the list with the stored filters.
    TCercaSerialiForm(QWidget* owner, TDataModuleLert& dm, const QString& magazzino = QString());
    ~TCercaSerialiForm() override;

    // The current row's values; empty with no current row.
    QString ArticoloSelezionato() const;
    QString SerialeSelezionato() const;
    QString ValoreTmpSelezionato() const;
    QString ValoreDefinitivoSelezionato() const;

    TFiltriSeriali Filtri() const;

    // Handlers (callable by tests).
    void ButtonAttivaSelClick();
    void ButtonAnnullaSelClick();
    void ButtonStoricoClick();
    void ButtonAscendenzeClick();
    void ButtonDipendenzeClick();
    void ButtonRicalcolaAscendenzeClick();
    void ButtonRicalcolaProduzioneClick();
    void ButtonRitornaClick();
    void TimerIDTimer();

    static constexpr int Situazione = 200;
    static constexpr int SituazioneGriglia = 201;

    TDataModuleLert& DM;
    QString Magazzino;
    plat::Query QueryRicerche;
    plat::DataSource* SourceRicerche;
    TZynGrid* GridRicerca;
    QLineEdit *EditSeriale, *EditArticolo, *EditDescrizioneArt, *EditLotto, *EditCodCliente, *EditCodFornitore,
        *EditRagSoc;
    QCheckBox* CheckEscludiGiacenzaNulla;
    QLabel *LabelDescrizione, *LabelGiacenza;
    plat::Lazy<QLabel> LabelSerialeContoLavoro;   // built, hidden, at the first row that asks for it
    QPushButton *ButtonAttivaSel, *ButtonAnnullaSel, *ButtonStorico, *ButtonAscendenze, *ButtonDipendenze,
        *ButtonRicalcolaAscendenze, *ButtonRicalcolaProduzione, *ButtonRitorna, *ButtonChiudi;
    QTimer TimerID;

protected:
    void onClose(plat::CloseAction& action) override;

private:
    QString campo(const char* nome) const;
    bool haRiga() const;
    void apriRicerca(plat::Dataset& ds);
    void chiudiRicerca(plat::Dataset& ds);
    void riapri();
    void rigaCambiata();
    bool serialeCorrente(QString& seriale);
    template <class W> void apriTraccia();
    void ricalcola(bool produzione);

    std::unique_ptr<TLettureSeriale> letture_;
    bool ricerca_ = false;
    QVariant ultimoID_;
    QString ultimoContoLavoro_;
};

// Fills the serial search entry of the openers' registry: the search on
// the request's context, opened on the serial Valori "Seriale" or else on
// the article Codice when given; Scelto
// with Valori "Articolo", "Seriale", "ValoreTmp" and "ValoreDefinitivo"
// after "Ritorna".
void RegistraCercaSeriali();

} // namespace warf
