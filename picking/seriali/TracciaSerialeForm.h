#pragma once
// The three read-only tracing windows of a row serial: its stock-movement
// history with a running balance per warehouse, its production ancestry
// (the material serials that went into it, down to the rows that created
// them) and its dependants (the products made from it and the sales
// invoices that sold it and them). Each builds its rows at creation.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include "platform/data/MemTable.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace plat {
class Statement;
}

namespace warf {

class TDataModuleLert;
class TZynGrid;

// What the three windows share: caption, icon, the read-only grid over the
// memory table, the position under its situation, the "Chiudi" button.
class TTracciaSerialeBase : public plat::Dialog {
    Q_OBJECT
public:
    TDataModuleLert& DM;
    QString Seriale;
    TZynGrid* Griglia;
    QPushButton* ButtonChiudi;

protected:
    TTracciaSerialeBase(QWidget* owner, TDataModuleLert& dm, const QString& seriale, const QString& titolo,
                        int situazione);
    ~TTracciaSerialeBase() override;
    // Binds the grid to the table and restores the position.
    void completa(plat::MemTable& tabella);
    void onClose(plat::CloseAction& action) override;
    // The warehouse of a line (its MAGAZZINOCOLLEGATO), or the current one.
    QString magazzinoLinea(const QString& magazzinoCollegato) const;

    int situazione_;
};

class TStoricoSerialeForm : public TTracciaSerialeBase {
    Q_OBJECT
public:
    TStoricoSerialeForm(QWidget* owner, TDataModuleLert& dm, const QString& seriale);
    ~TStoricoSerialeForm() override;
    // Reads the movements again under the two filters.
    void CaricaStorico();

    plat::MemTable TabSto;
    QLineEdit *EditCodCli, *EditCodFor;
    QLabel* LabelNegativita;
    QPushButton *ButtonRicalcola, *ButtonCodCli, *ButtonCodFor;
};

class TAscendenzeForm : public TTracciaSerialeBase {
    Q_OBJECT
public:
    TAscendenzeForm(QWidget* owner, TDataModuleLert& dm, const QString& seriale);
    ~TAscendenzeForm() override;
    plat::MemTable TabAscendenze;

private:
    void CalcolaAscendenzeSeriale(const QString& seriale, QSet<QString>& visitati);
};

class TDipendenzeForm : public TTracciaSerialeBase {
    Q_OBJECT
public:
    TDipendenzeForm(QWidget* owner, TDataModuleLert& dm, const QString& seriale);
    ~TDipendenzeForm() override;
    plat::MemTable TabDipendenze;
    QString CausaleCaricoProduzione;

    // The background of a row of the table: light cyan for "VENDITA", light
    // yellow for "FINE", the window colour otherwise.
    QColor ColoreRiga(int riga) const;

private:
    void TrovaVendite(const QString& seriale);
    void CalcolaDipendenzeSeriale(const QString& seriale, QSet<QString>& visitati);
};

} // namespace warf
