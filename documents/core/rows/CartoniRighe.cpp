/*
 * Turns one chosen article into several document rows, one per size. TipoAggancioArt picks the
 * path: a carton goes through AgganciaArtCartone, a size grid through ChiediArtTaglie and then
 * AgganciaArtTaglie. Both paths end in ScritturaTaglie, which writes through the table and the
 * callbacks of the TScritturaRighe passed in. The queries start the transaction when needed, and
 * no function here commits it.
 */
#include "documents/core/rows/CartoniRighe.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The article is matched in the join, not in the WHERE, so a size without a variant in ANAMAG
// still comes back, with a null CODICE. AgganciaArtCartone relies on that null to find missing
// variants.
const QString kCartoni = QStringLiteral(
    "SELECT C.CODICE, B.DESCRIZIONETAGLIAOPERATIVA AS TAGLIA, B.QUANTITA FROM TIPICARTONI A "
    "LEFT JOIN TIPICARTONEDIST B ON A.CODICE = B.CODICETIPOCARTONE "
    "LEFT JOIN ANAMAG C ON C.CODICE = :ARTICOLO AND C.ESTENSIONE = B.DESCRIZIONETAGLIAOPERATIVA "
    "WHERE A.BARCODE = :BARCODE");

// Writes one size row: the first of the operation over the current row
// (unless the table is empty), the others appended; then the article is
// decoded and the price, when given, replaces the decoded one.
struct ScritturaTaglie {
    const TScritturaRighe& s;
    double prezzo;
    // Stays true until riga is first called, so it also tells AgganciaArtTaglie whether a row was
    // written.
    bool prima = true;

    plat::MemTable& t() const { return s.Righe->TableTesto; }
    void riga(const QString& codice, const QString& taglia, double quantita, const QString& cartone = QString(),
              const QString& seriale = QString())
    {
        plat::MemTable& tt = t();
        // With a row already in the table, sizes S, M and L overwrite the current row with S and
        // add two; with an empty table all three are added.
        if (!(prima && !tt.isEmpty())) s.NuovaRiga();
        if (!tt.isEditing()) tt.edit();
        prima = false;
        tt.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(taglia);
        tt.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        tt.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(quantita);
        if (!cartone.isEmpty()) {
            // The carton columns are optional: a table without them still gets its size rows.
            if (plat::Field* f = tt.findField(QStringLiteral("CODICECARTONE"))) f->setValue(cartone);
            if (plat::Field* f = tt.findField(QStringLiteral("SERIALECARTONE"))) f->setValue(seriale);
        }
        if (s.DecodificaRigaArticolo) s.DecodificaRigaArticolo(codice, taglia);
        if (prezzo > 0.009) {
            // The decoding callback may have left the edit state, so it is checked again before
            // the price is written. A price of 0.005 keeps the decoded one, 0.01 replaces it.
            if (!tt.isEditing()) tt.edit();
            tt.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
            if (s.CalcolaImporto) s.CalcolaImporto();
        }
        if (tt.isEditing()) tt.post();
    }
};

} // namespace

TTipoAggancio TipoAggancioArt(plat::Database& db, plat::Transaction& tr, bool kelv, bool insRapidoTaglie,
                              const QString& tipoArticolo, const QString& tagliaOperativa, QWidget* genitore)
{
    if (!kelv) return TTipoAggancio::Articolo;
    // Tested before the grid, so a type "B" article that also names a grid is still a carton.
    if (tipoArticolo.trimmed() == QLatin1String("B")) return TTipoAggancio::Cartone;
    const QString taglia = tagliaOperativa.trimmed();
    if (taglia.isEmpty() || !insRapidoTaglie) return TTipoAggancio::Articolo;
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 CODICE FROM TAGLIEOPERATIVE WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), taglia}});
    st.execQuery();
    const bool trovata = !st.eof();
    st.close();
    if (trovata) return TTipoAggancio::Taglie;
    plat::messageDlg(QStringLiteral("Attenzione: è previsto l'inserimento rapido articoli con taglie, ma la taglia "
                                    "operativa \"") +
                         taglia +
                         QStringLiteral("\" non è codificata e non è quindi possibile risalire alla distinta taglie. "
                                        "Verrà pertanto agganciato semplicemente l'articolo correntemente selezionato"),
                     plat::MsgType::Warning, plat::mbOK, 0, genitore);
    return TTipoAggancio::Articolo;
}

// Must accept the same modes as the switch in DividiCodiceCartone; a mode added to one needs
// adding to the other.
bool CartoneDivisibile(int modo) { return modo >= 0 && modo <= 4; }

// In mode 1, "ABC123456800123" gives article "ABC123456" and barcode "800123". A code no longer
// than the article length leaves the barcode empty, and an unknown mode returns an empty article
// with the whole code as barcode.
TPartiCartone DividiCodiceCartone(const QString& codice, int modo)
{
    int n = -1;
    switch (modo) {
    case 0: n = 15; break;
    case 1: n = 9; break;
    case 2:
    case 3: n = 12; break;
    case 4: n = 16; break;
    default: break;
    }
    if (n < 0) return {QString(), codice};
    return {codice.left(n), codice.mid(n)};
}

// Counter 42 is appended as "0000042"; a counter above 9999999 keeps all its digits, so the serial
// grows longer.
QString SerialeCartone(const QString& codiceCartone, qint64 contatore)
{
    return codiceCartone + QStringLiteral("%1").arg(contatore, 7, 10, QLatin1Char('0'));
}

void AgganciaArtCartone(const TScritturaRighe& s, const QString& codiceCartone, double prezzo, int modo)
{
    const TPartiCartone parti = DividiCodiceCartone(codiceCartone, modo);
    const ParametriSql par{{QStringLiteral("ARTICOLO"), parti.Articolo}, {QStringLiteral("BARCODE"), parti.Barcode}};
    plat::Transaction& tr = *s.Righe->Transazione();
    tr.startIfNeeded();
    plat::Statement st(s.Righe->Database(), &tr);
    // Checked for the whole carton before anything is asked or written, so a missing variant
    // cannot leave half a carton in the rows. A carton type without any size also stops here, with
    // an empty size in the message.
    ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 TAGLIA FROM (") + kCartoni + QStringLiteral(") WHERE CODICE IS NULL"),
                      par);
    st.execQuery();
    if (!st.eof()) {
        const QString taglia = st.field(0).asString();
        st.close();
        plat::messageDlg(QStringLiteral("Articolo \"") + parti.Articolo + QStringLiteral("\" con taglia \"") + taglia +
                             QStringLiteral("\" non trovato"),
                         plat::MsgType::Warning, plat::mbOK, 0, s.Genitore);
        return;
    }
    st.close();

    QString risposta = QStringLiteral("1");
    qint64 cartoni = 0;
    while (true) {
        if (!InputQuery(QStringLiteral("Richiesta"), QStringLiteral("Inserire quantità cartoni"), risposta, s.Genitore))
            return;
        bool intero = false;
        // "2.5", blank text and "0" ask again, with the last answer still in the box; "-3" is
        // accepted and the loop below then runs zero times.
        cartoni = risposta.trimmed().toLongLong(&intero);
        if (intero && cartoni != 0) break;
        plat::messageDlg(QStringLiteral("Inserire una quantità valida"), plat::MsgType::Warning, plat::mbOK, 0, s.Genitore);
    }

    // Blocks the code box's signals until the function returns, so moving the focus there and
    // filling the rows trigger none of its handlers.
    const QSignalBlocker distacco(s.Codice);
    if (s.Codice) s.Codice->setFocus();
    // One writer serves all the cartons, so only the first row of the first carton can reuse the
    // current row. Two cartons of sizes S and M make four rows under two serials.
    ScritturaTaglie w{s, prezzo};
    for (qint64 n = 1; n <= cartoni; ++n) {
        // A generator's step is not undone by a rollback, so serials stay unique but can have
        // gaps.
        st.setSql(QStringLiteral("SELECT GEN_ID(IDSERIALICOUNTER, 1) FROM RDB$DATABASE"));
        st.execQuery();
        const QString seriale = SerialeCartone(codiceCartone, st.field(0).asInt64());
        st.close();
        ImpostaIstruzione(st, kCartoni, par);
        struct Taglia {
            QString taglia;
            qint64 quantita;
        };
        // The sizes are collected and the statement closed before writing, so no cursor is open
        // while the row callbacks run. A null size is skipped, a null quantity still gives a row
        // with 0, and decimals are cut: 12.5 becomes 12.
        std::vector<Taglia> taglie;
        for (st.execQuery(); !st.eof(); st.next())
            if (!st.field(1).isNull()) taglie.push_back({st.field(1).asString(), st.field(2).isNull() ? 0 : qint64(st.field(2).asFloat())});
        st.close();
        for (const Taglia& tg : taglie) w.riga(parti.Articolo, tg.taglia, double(tg.quantita), codiceCartone, seriale);
    }
}

bool AgganciaArtTaglie(const TScritturaRighe& s, const QString& codice, const std::vector<TTagliaDigitata>& taglie,
                       double prezzo)
{
    const QSignalBlocker distacco(s.Codice);
    if (s.Codice) s.Codice->setFocus();
    ScritturaTaglie w{s, prezzo};
    for (const TTagliaDigitata& tg : taglie)
        if (tg.Qta != 0) w.riga(codice, tg.Estensione, tg.Qta);
    return !w.prima;
}

bool ChiediArtTaglie(const TScritturaRighe& s, const QString& codice, const QString& griglia, double prezzo)
{
    if (!s.Modulo) return false;
    TRichiestaApertura r;
    r.SlotContesto = s.Modulo->SlotContesto;
    TDataModuleBase* modulo = s.Modulo->ModuloMagazzino;
    // The window receives the address of this local pointer, which is valid only during this call.
    r.SlotModulo = &modulo;
    r.Padre = s.Genitore;
    r.Codice = codice;
    r.Estensione = griglia;
    if (!ApriFinestra(Finestre::InsRapidoArtTaglie, r) || !r.Scelto) return false;
    const QStringList estensioni = r.Valori[QStringLiteral("Estensione")].toStringList();
    const QVariantList quantita = r.Valori[QStringLiteral("Qta")].toList();
    std::vector<TTagliaDigitata> taglie;
    // Sizes and quantities are paired by position, stopping at the shorter list. Text that is not
    // a number converts to 0, and AgganciaArtTaglie then skips that size.
    for (qsizetype i = 0; i < estensioni.size() && i < quantita.size(); ++i)
        taglie.push_back({estensioni[i], quantita[i].toDouble()});
    return AgganciaArtTaglie(s, codice, taglie, prezzo);
}

} // namespace warf
