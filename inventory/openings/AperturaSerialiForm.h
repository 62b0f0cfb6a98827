#pragma once
// The serial opening of a new year, on the second archive: for every
// article with an initial stock (INISERMAG) it copies the article's newest
// serials, as many as the whole part of the stock, from the previous year's
// register (ANASERMAGOLD) into the new one (ANASERMAG), with their
// movements of the chosen causals (MOVSERMAGOLD into MOVSERMAG), each row
// column by column in table order, and writes a report line by line.
// Serials already in the new register are neither copied again nor their
// movements, so a second run adds nothing.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "framework/entry/Apertura.h"
#include "framework/util/Testo.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {

class TDataModuleWarf;

// The causal codes of the edit (framework/util/Testo.h).
using ::CausaliDaTesto;

// A value read from one table as it is written into the column of the same
// position of another: an empty text becomes NULL, dates and numbers keep
// their type, everything else goes as text.
QVariant ValoreCopiato(const QVariant& v);

// The number of serials an initial stock takes: its whole part (0 for none
// or a negative stock).
int SerialiDaGiacenza(double giacenza);

class TAperturaSerialiForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TAperturaSerialiForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TAperturaSerialiForm() override;

    TDataModuleWarf* DM() const;

    QLabel* LabelCausali;
    QLineEdit* EditCausali;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QLabel* Label1;
    QLabel* Label2;

    void Inizializzazione();
    // "Avvia Apertura".
    void Button1Click();

protected:
    bool canClose() override;

private:
    bool inCorso_ = false;
    void riga(const QString& testo);
    void apertura(plat::Database& db, plat::Transaction& tr);
};

} // namespace warf
