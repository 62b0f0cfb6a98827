#pragma once
// The price exceptions of a document ("Riepilogo eccezioni collegate"): the
// caller counts the exceptions of each article, adds the articles that have
// some to the window's list and shows it; choosing an article lists its
// exceptions in a configurable grid with the details of the current one.
// Only the grid's layout is ever written.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <map>
#include <memory>

#include "documents/core/eccezioni/Eccezioni.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QGridLayout;

namespace warf {

class TDataModuleLert;
class TZynGrid;

class TIntEccezDocForm : public plat::Dialog {
    Q_OBJECT
public:
    // persona: the document's customer or supplier; dataDoc "dd/MM/yyyy";
    // tipoPersona "C" for customer exceptions, anything else for supplier
    // exceptions. For a customer the price model comes from its TIPOPREZZO.
    TIntEccezDocForm(QWidget* owner, TDataModuleLert& dm, const QString& persona, const QString& dataDoc,
                     const QString& tipoPersona);
    ~TIntEccezDocForm() override;

    // The exceptions that hold for the article under the filter edits'
    // person, price model and date (0 for an empty or invalid date).
    int ContaEccezioni(const QString& codice, const QString& estensione);
    // Appends the article with its classifications to the article list
    // (every call appends).
    void AggiungiArticoloInMemoria(const QString& codice, const QString& estensione, int numero);
    // Restarts the refresh of the exception list.
    void EditArtQChange();

    // The refreshes the timers run, callable by tests.
    void TimerEccezioniTimer();
    void TimerRitardoTimer();
    void ButtonCopiaSQLClick();
    void ButtonDisabilitaEccezioniClick();

    QString TipoPersona;
    const TTipoEccezioni& Tipo;
    TDataModuleLert& DM;
    bool DisabilitaEccezioni = false;
    // The text of the list's last statement, for "Copia SQL".
    QString SQLEccezioni;

    // Filters.
    QLabel *LabelArtQ, *LabelClasseQ, *LabelGruppoQ, *LabelPersonaQ, *LabelModelloPrezzoQ, *LabelDataDocQ;
    plat::DBEdit *EditArtQ, *EditEstQ, *EditClasseQ, *EditGruppoQ;
    QLineEdit *EditPersonaQ, *EditModelloPrezzoQ, *EditDataDocQ;

    // The article list.
    plat::MemTable TabArt;
    plat::DataSource* SourceArt;
    QLabel* LabelElencoArt;
    QTableView* GridArt;

    // The exceptions of the current article and the current one's details.
    plat::Query QueryEccez;
    plat::DataSource* SourceEccez;
    TZynGrid* GridEccez;
    plat::DBEdit *EditCodice, *EditID, *EditCodiceArticolo, *EditEstensioneArticolo, *EditClassificazione1,
        *EditClassificazione2, *EditPersona, *EditModelloPrezzo, *EditMLI, *EditCodSconto, *EditDataInserimento,
        *EditInizioValidita, *EditFineValidita, *EditTipo, *EditDescrizione, *EditNoteIntegrative, *EditQuantita,
        *EditPrezzoNetto, *EditScontoNetto, *EditScontoExtra;
    QLineEdit *EditDescArticolo, *EditDescClassificazione1, *EditDescClassificazione2, *EditDescPersona,
        *EditDescModelloPrezzo;

    QPushButton *ButtonCopiaSQL, *ButtonDisabilitaEccezioni, *ButtonChiudi;
    QTimer TimerEccezioni, TimerRitardo;

protected:
    void onClose(plat::CloseAction& action) override;

private:
    TFiltroEccezioni filtro() const;
    plat::DBEdit* dettaglio(QWidget* padre, QGridLayout* l, int riga, int colonna, const QString& titolo,
                            const QString& campo);
    void apriLista(plat::Dataset& ds);
    void chiudiLista(plat::Dataset& ds);
    void rigaEccezioneCambiata();
    QString primoValore(const QString& sql, const ParametriSql& p);

    // The count statements, one per form of the article condition, kept
    // prepared across the calls; the article read likewise.
    std::map<QString, std::unique_ptr<plat::Statement>> conta_;
    // From the second count under one filter on (a caller counting every
    // article of a document), the exceptions its exclusions take away are
    // read once and the counts leave the exclusions out; a single count
    // looks them up itself.
    QString filtroContato_;
    int conteggiFiltro_ = 0;
    std::unique_ptr<TEscluseEccezioni> escluse_;
    plat::Statement articolo_;
    plat::Statement aux_;
    bool ricerca_ = false;
    QVariant ultimoID_;
};

} // namespace warf
