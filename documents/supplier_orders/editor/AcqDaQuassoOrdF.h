#pragma once
// The reorder proposals another firm's system keeps for the order's
// supplier in its own archive (PROPOSTEQUASSO), reached on a connection of
// the dialog's own from the user's setting "ArchivioAcqDaQuasso" (the full
// path of the archive file). The user picks articles; their open proposals
// are marked taken in the dialog's transaction, which stays open until the
// order's rows are stored: the editor commits it after a store and rolls it
// back otherwise, so that no proposal is taken for rows never stored.
#include <QSet>
#include <QString>
#include <vector>

#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace warf {

class TDataModuleLert;
class TModelloGriglia;
class TOrdFForm;

struct TArticoloQuasso {
    QString Codice;
    int Quantita = 0;
};
using TArticoliQuasso = std::vector<TArticoloQuasso>;

class TAcqDaQuassoForm : public plat::Dialog {
    Q_OBJECT
public:
    // Connects to the proposals archive and lists the open proposals of
    // the order `idOrdine`'s supplier and the suppliers with proposals.
    // Without a connection the lists stay empty and "Ok" is disabled.
    TAcqDaQuassoForm(QWidget* owner, const QString& idOrdine, TDataModuleLert& dm);
    // A transaction neither committed nor rolled back is rolled back.
    ~TAcqDaQuassoForm() override;

    plat::Database DatabaseQuasso;
    plat::Transaction TransactionQuasso;
    // CODICEARTICOLO, QTA and CODICEFORNITORE, TOT_ARTICOLI.
    plat::MemTable TabArticoli, TabFornitori;
    QStackedWidget* PageControl = nullptr;
    QTableView *GridArticoli = nullptr, *GridFornitori = nullptr;
    QPushButton *ButtonSelezTutto = nullptr, *ButtonDeselezTutto = nullptr, *ButtonFornConArt = nullptr,
                *ButtonOk = nullptr, *ButtonCancel = nullptr, *ButtonOkFornitori = nullptr;
    // The selected articles' codes.
    QSet<QString> Selezione;
    // The articles taken, in the list's order, after OK.
    TArticoliQuasso ArticoliQuasso;

    // True when the proposals archive is attached: the setting names an
    // existing file (or a folder whose dati.ini says where it is).
    bool ConnessionQuasso();
    void CaricaIcona();
    // The current article in or out of the selection (F3, double click).
    void CambiaSelezione();
    void SelezionaTutto();
    void DeselezionaTutto();
    void MostraFornitori();
    void MostraArticoli();
    // Empty selection: the warning; after the confirmation the articles
    // taken and their proposals marked, each failure told and the next
    // article following; the dialog closes with OK (nothing committed).
    void ButtonOkClick();
    // The marks made by OK kept (after the order's rows were stored) or
    // undone; false after the message when the commit fails.
    bool ConfermaPresa();
    void AnnullaPresa();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carica();
    QString fornitore_, archivio_;
    TModelloGriglia* modelloArticoli_ = nullptr;
};

// "Acq. da Quasso" of the list: the refusals (no order, committed,
// received, held by another user), the dialog and, after OK, the rows of
// the order opened, a row per article taken and the rows stored; the
// proposals are marked taken only when the store succeeded.
void AcquisisciDaQuassoOrdF(TOrdFForm& editor);

} // namespace warf
