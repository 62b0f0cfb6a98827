#pragma once
// The deferred invoicing window: an invoice being edited takes the rows of
// the uninvoiced transport notes of its party. On opening every candidate
// note gets the invoice document type it would take, the notes are grouped
// by the header values one invoice must share, listed, checked and pre-
// selected by the date rule; the user adjusts the selection and the chosen
// notes are handed one by one to the processing library. One window for
// both kinds (sales and purchase), the differences in TVarianteGenFatt.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "einvoicing/genfatt/RegoleGenFatt.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QFrame;
class QKeyEvent;

namespace warf {

class TDataModuleLert;
class TTabXForm;

// The grid of the candidate notes: read-only, every cell painted by the
// row's exclusion, the text black.
class TModelloAntepGen : public plat::DatasetModel {
    Q_OBJECT
public:
    using plat::DatasetModel::DatasetModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

// The cell colour of a candidate row: the window colour when excluded, the
// read-only background otherwise.
QColor ColoreCellaAntepGen(int escl);

class TGenFattForm : public plat::Form {
    Q_OBJECT
public:
    // Builds the window on the invoice and runs the opening (list
    // building, candidates, date rule and checks). Raises plat::DbError
    // when the archive cannot be read.
    TGenFattForm(QWidget* owner, TDataModuleLert* modulo, bool acquisto, const QString& idFattura);
    ~TGenFattForm() override;

    TDataModuleLert* Modulo;
    const bool Acquisto;
    const QString IDFattura;
    const TVarianteGenFatt& Variante;
    QStringList LineeDestinazione;
    plat::Transaction Transazione2;

    plat::MemTable TabAntepGen, TabDettagli, TabAntepGen2;

    QPushButton *ButtonDataIniziale, *ButtonDataFinale, *ButtonPersonaIniziale, *ButtonPersonaFinale, *ButtonLineaFatt,
        *ButtonDataFatt, *ButtonNumeroFatt;
    QLineEdit *EditDataIniziale, *EditDataFinale, *EditPersonaIniziale, *EditPersonaFinale, *EditDataFatt, *EditNumeroFatt;
    QComboBox* ComboLineaFatt;
    QCheckBox* CheckOrdinaRagSoc;
    QRadioButton* RadioOpzRibaltamento[4];
    QPushButton *ButtonGeneraListaPersone, *ButtonDettagli, *ButtonSelezionaTutto, *ButtonDeselezionaTutto,
        *ButtonGeneraFatture, *ButtonChiudi;
    QLabel *LabelLista, *LabelTotDDT, *Label1;
    QFrame* PanelInfoDDT;
    QTableView* GridAntepGen;
    TModelloAntepGen* Modello;
    QPlainTextEdit* MemoInfo;

    // The list building: document types (phase 1), groups (phase 2) and the
    // customers' notices. False when it stopped before the groups.
    bool ButtonGeneraListaPersoneClick();
    // The notes of the current group into TabDettagli.
    void ButtonDettagliClick();
    // "&Genera righe fattura": the checks, the header alignment and the
    // transfer; the window closes after a complete one.
    void ButtonGeneraFattureClick();
    void ButtonSelezionaTuttoClick() { segnaTutti(0); }
    void ButtonDeselezionaTuttoClick() { segnaTutti(1); }
    // Double click or F3 on the grid: the current row's exclusion toggles.
    void GridAntepGenDblClick();
    void ComboLineaFattSelect();
    // The transfer of the selected notes (sales; purchase with or without
    // the invoice's number): true when every one was transferred.
    bool GeneraFatture(int opzione);
    bool GeneraFattureCar(int opzione) { return GeneraFatture(opzione); }
    bool GeneraFattureCarNum(int opzione) { return GeneraFatture(opzione); }
    // The regularity check of the current TabAntepGen2 row (being
    // appended): false after writing its reasons in the memo.
    bool VerificaRegolaritaDett();

    int Opzione() const;
    QString LineaFattura() const;
    QString PersonaFattura() const;

protected:
    void onClose(plat::CloseAction& action) override;
    bool keyPressed(QKeyEvent* e) override;

private:
    struct NotaGruppo {
        qint64 ID = 0;
        QString Linea, NDocumento;
        QDate Data;
        double SpeseTrasporto = 0, SpeseImballo = 0;
        bool ObbligoSpese = false;
    };
    TTabXForm* contesto() const;
    void creaControlli();
    void creaTabelle();
    void Inizializzazione();
    void apertura();
    // The common filter of the candidate notes (alias A, party joined as
    // B, TIPIDOC as C, LINEE as E) with its bound values.
    QString filtroNote(std::vector<std::pair<QString, QVariant>>& p) const;
    // A candidate note as the one read of the list building leaves it: its
    // own data, what its type depends on, its group's values (the type
    // aside) and the rows' prevailing VAT code.
    struct NotaLetta {
        NotaGruppo Nota;
        QString TipoDocumento, TipoPagamento, Tipo;
        QStringList Chiave;             // the group's values as texts, NULL as "\x01"
        std::vector<QVariant> Gruppo;   // kCampiGruppo after TipoDoc, NULL or trimmed
        int Bolli = 0;
        bool ConRighe = false;
        std::optional<int> CodiceIva;   // prevailing, with ConRighe
    };
    // Phase 1: the candidates with their rows read by one statement, and
    // the type each takes written; phase 2: the groups of what was read.
    bool fase1(const QString& predefinito);
    void fase2();
    std::vector<NotaLetta> lette_;
    void segnalazioni();
    void segnaTutti(int escl);
    // The selected rows in table order; false after a refusal.
    void toglieTrasferite(const std::vector<qint64>& trasferite);

    std::vector<std::vector<NotaGruppo>> noteGruppi_;
    std::map<qint64, std::vector<TRigaVerifica>> righeNote_;
    std::map<qint64, NotaGruppo> datiNote_;
    QDate dataFattura_;
};

} // namespace warf
