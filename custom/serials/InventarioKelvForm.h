#pragma once
// The serial inventory check: for one article (and, when given, one size)
// the serials counted into an inbound note compared with the serial
// register. Three counts, two agreement flags and four lists of serials
// that disagree; a counted serial that the register has as shipped can be
// swapped with a free uncounted one, and an uncounted serial can lose its
// in-stock mark.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "custom/frame/StrumentiCliente.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"

namespace warf {

class TDataModuleLert;

// The statements of the check for article code, size (empty: any) and the
// inbound note's ID; the size condition only when a size is given. Lists 3
// and 4 look the code and size up as stored, with "´" for "'".
struct TStatementiInventario {
    QString ColliInventario, ColliFlag, ColliNonUsciti, Lista1, Lista2, Lista3, Lista4;
    ParametriSql Parametri, ParametriRegistro;
};
TStatementiInventario StatementiInventario(const QString& codice, const QString& estensione, qint64 idDocumento);

// The widths of the window's lower half: lists 1 and 3 (and 2 and 4, as
// wide) are (window - swap button - 70) / 2 to the nearest pixel, the swap
// button stands 30 pixels right of list 1, lists 2 and 4 15 pixels right of
// the button.
struct TLarghezzeInventario {
    int Lista, SinistraSwap, SinistraDestra;
};
TLarghezzeInventario LarghezzeInventario(int larghezzaFinestra, int larghezzaSwap);

class TInventarioKelvForm : public TFinestraStrumento {
    Q_OBJECT
public:
    TInventarioKelvForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent = nullptr);
    ~TInventarioKelvForm() override;

    QLineEdit *EditCodiceArticolo, *EditEstensione, *EditIDDoc;
    QPushButton *ButtonCodice, *ButtonEstensione, *Button1, *ButtonVerifica, *ButtonChiudi, *ButtonSwap,
        *ButtonTogliPresente;
    QLabel *LabelElaborazione, *LabelColliInventario, *LabelColliFlag, *LabelColliNonUsciti, *LabelCongruenzaTotali,
        *LabelCongruenzaBarcode;
    QLabel *Caption1, *Caption2, *Caption3, *Caption4;
    TZynGrid *ZynGrid1, *ZynGrid2;
    QTableView *GridInt3, *GridInt4;
    plat::Query QueryAux1, QueryAux2, QueryInt3, QueryInt4;

    // The documents data module of the window's own, made at the
    // initialisation and freed at closing.
    TDataModuleLert* ModuloDocumenti() const { return moduloDocumenti_.get(); }

    void ButtonVerificaClick();
    void VerificaInventario();
    void ButtonSwapClick();
    void ButtonTogliPresenteClick();
    void FormResize();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    std::unique_ptr<TDataModuleLert> moduloDocumenti_;
    QWidget* corpo_;
    std::unique_ptr<plat::DatasetModel> modello3_, modello4_;
    // The statements of the check last run, for the reopenings.
    TStatementiInventario statementi_;
    // No result of an earlier check left: the counts, flags and lists empty.
    void svuotaRisultati();
    void impostaGriglia(TZynGrid* g, int situazione, const QString& tabella, plat::Query& q, const QString* sql,
                        const ParametriSql* parametri);
};

TFinestraModulo* CreaInventarioKelvForm(TDataModuleBase** slot, const TStrumentoCliente& s);

} // namespace warf
