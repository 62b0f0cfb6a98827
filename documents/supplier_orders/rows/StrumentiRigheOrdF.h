#pragma once
// The tools of the supplier-order rows: free text, the gift row, the freed
// code, the usual products of the supplier, the copy of the current row,
// the next size, the cost-deviation sheet, the merge of the stored rows of
// the same article and price, and the quantity and price in the second unit
// of measure written into the stored rows' notes. The row writers are the
// row core's (StrumentiRiga.h, TestoLiberoRighe.h, CopiaRiga.h,
// NumerataRiga.h, Scostamenti.h); the two commands on the stored rows run
// in the main transaction with the order lock dropped and taken again.
#include <QString>
#include <QStringList>
#include <functional>
#include <QVariant>
#include <vector>

#include "documents/core/righe/Scostamenti.h"

namespace plat {
class Database;
class Transaction;
} // namespace plat

namespace warf {

class TEditorDocumento;
class TFrameOrdFTestoEdit;

inline constexpr TRigheScostamenti RigheScostamentiOrdF{"RIGHEORDF", "CODICEDOCUMENTO"};

// ---------------------------------------------------------------- merge of rows

// A set of stored rows of one article, extension and price: the lowest
// row number and the total quantity.
struct TGruppoRigheOrdF {
    int NRiga = 0;
    QString Codice;
    QVariant Estensione, Prezzo;
    double Quantita = 0;
};
// The sets of more than one article row of order `id`, by lowest row
// number. Raises plat::DbError.
std::vector<TGruppoRigheOrdF> GruppiRaggruppabiliOrdF(plat::Database& db, plat::Transaction& tr, qint64 id);
// Each set merged into its first row (total quantity, amount from price,
// quantity and the three discounts), its other rows deleted, the rows of
// the order numbered again 1..n in their order. Nothing is committed.
// Raises plat::DbError.
void RaggruppaRigheOrdF(plat::Database& db, plat::Transaction& tr, qint64 id,
                        const std::vector<TGruppoRigheOrdF>& gruppi);

// ---------------------------------------------------------------- second unit

// The rounding level of the converted quantity: the setting as a whole
// number, 10 (no rounding) when empty or not a number.
int LivelloUdm2(const QString& impostazione);
// The converted quantity rounded by the level: 10 not at all, 1 or more
// to that many decimals, 0 or less up to a whole number (a fraction up to
// 0.0000009 ignored) and for -n further up to a multiple of 10^n.
double QuantitaUdm2(double quantita, int livello);
// The quantity as the tag writes it: with `livello` decimals above 0, a
// whole number at 0 or below, as a plain number at 10 (decimal comma).
QString TestoQuantitaUdm2(double quantita, int livello);

// The article columns named by the company ("InfoUDM2",
// "InfoCoefficienteConvUDM2", "InfoPrezzoUnitarioUDM2"), the level and the
// price decimals.
struct TConfigUdm2 {
    QString Udm2, Coefficiente, Prezzo;
    int Livello = 10;
    int Decimali = 2;
};
enum class TEsitoUdm2 { ConfigurazioneErrata, NessunaRiga, NessunArticolo, GiaCalcolato, DaCalcolare };
struct TRigaUdm2 {
    int NRiga = 0;
    QString Note, Udm2;
    double Quantita = 0, Coefficiente = 0, Prezzo = 0;
    bool Calcolata = false;
};
struct TCalcoloUdm2 {
    TEsitoUdm2 Esito = TEsitoUdm2::ConfigurazioneErrata;
    std::vector<TRigaUdm2> Righe;
};
// The article rows of order `id` with a quantity above 0 and their
// article's second-unit values. A column name that is not a plain
// identifier naming a column of ANAMAG is a wrong configuration (nothing
// read). Raises plat::DbError.
TCalcoloUdm2 LeggiRigheUdm2(plat::Database& db, plat::Transaction& tr, qint64 id, const TConfigUdm2& c);
struct TScritturaUdm2 {
    int Aggiornate = 0, GiaCalcolate = 0;
    QStringList Errori;
};
// The tag written into the notes of each row not computed yet that has a
// unit, a coefficient and a price; a failing row is told in Errori and the
// next follows. Nothing is committed.
TScritturaUdm2 ScriviUdm2(plat::Database& db, plat::Transaction& tr, qint64 id, const TCalcoloUdm2& calcolo,
                          const TConfigUdm2& c);

// ---------------------------------------------------------------- the commands

// "Stampa Etic. &Art.": the article labels of the list's current order
// (FinestreOrdF::StEticDocOrdF), then the list refreshed on it.
void StampaEtichetteArticoliOrdF(TEditorDocumento& editor);

class TStrumentiRigheOrdF {
public:
    TStrumentiRigheOrdF(TEditorDocumento& editor, TFrameOrdFTestoEdit& frame);

    // The save-file dialog of "Excel scostamenti" (a test's choice when set).
    std::function<QString()> ScegliFileScostamenti;

    void TestoLibero();
    void AggiungiOmaggio();
    void LiberaCodiceArticolo();
    // The usual products of the order's supplier `fornitore`.
    void GrigliaProdotti(const QString& fornitore);
    void Duplica();
    void NumerataSuccessiva();
    void ExcelScostamenti();
    // The two commands on the stored rows of the order.
    void RaggruppaArticoli();
    void CalcolaUdm2();
    // A new row of the article, extension and quantity (0: the row's
    // own), hooked to the article, its amount computed and posted.
    void AggiungiRiga(const QString& codice, const QString& estensione, double quantita);

private:
    bool solaLettura() const;
    bool senzaRighe() const;
    QString campo(const char* colonna) const;
    qint64 idOrdine() const;
    // Pending rows stored with the lock dropped; false after the message.
    bool memorizza();
    void ricarica();

    TEditorDocumento& e_;
    TFrameOrdFTestoEdit& f_;
};

} // namespace warf
