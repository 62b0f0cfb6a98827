/*
 * Replaces an invoice's instalments in SCADCLI with those held in a legacy Paradox table. The
 * invoice row supplies the date, number and customer that select the legacy records, and also the
 * line, which the legacy side does not provide. One field table drives both the INSERT text and
 * the parameters of each record, with a conversion step between the legacy value and its column.
 * Reading and selecting come before the write transaction opens, and the delete and the inserts
 * are confirmed together at the end.
 */
#include "einvoicing/sales/ScadenzeLegacyFTE.h"

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/files/Files.h"

#include <algorithm>

namespace warf {

namespace {

// How a legacy value enters its SCADCLI column.
enum class Tipo { Data, Testo, Intero, Numero };

// One copied column: where its value comes from, how it is converted and what a missing value
// becomes.
struct Campo {
    const char* legacy;   // empty: the invoice's line
    // Serves as the column name and also as the name of the statement parameter, so it must be
    // unique in the table.
    const char* colonna;
    Tipo tipo;
    // True stores a missing value as 0, false stores it as NULL.
    bool zeroSeNullo;
};

// Adding an entry here is enough to copy one more column, because the column list, the
// placeholders and the parameters are all built by walking this table. CODICEINTERNO is absent
// since its value comes from a generator and not from the legacy record.
constexpr Campo kCampi[] = {
    {"DataDocumento", "DATADOCUMENTO", Tipo::Data, false},
    {"NumeroDocumento", "NUMERODOCUMENTO", Tipo::Testo, false},
    {"", "LINEADOCUMENTO", Tipo::Testo, false},
    {"NumeroRata", "NUMERORATA", Tipo::Intero, false},
    {"CodicePersona", "CODICEPERSONA", Tipo::Testo, false},
    {"TotaleRate", "TOTALERATE", Tipo::Intero, false},
    {"DataScadenza", "DATASCADENZA", Tipo::Data, false},
    {"CodicePagamento", "CODICEPAGAMENTO", Tipo::Intero, false},
    {"TipoPagamento", "TIPOPAGAMENTO", Tipo::Intero, false},
    {"ImportoRata", "IMPORTORATA", Tipo::Numero, false},
    {"ImportoDocumento", "IMPORTODOCUMENTO", Tipo::Numero, false},
    {"CodiceBancaAppoggio", "CODICEBANCAAPPOGGIO", Tipo::Intero, false},
    {"DescrizioneBanca", "DESCRIZIONEBANCA", Tipo::Testo, false},
    {"CodiceBancaABI", "CODICEBANCAABI", Tipo::Testo, false},
    {"CodiceSportelloCAB", "CODICESPORTELLOCAB", Tipo::Testo, false},
    {"NContoCorrente", "NCONTOCORRENTE", Tipo::Testo, false},
    {"Note", "NOTE", Tipo::Testo, false},
    {"EmessaRichiestaPagamento", "EMESSARICHIESTAPAGAMENTO", Tipo::Intero, true},
    {"Pagato", "PAGATO", Tipo::Intero, true},
    {"CodiceNsBanca", "CODICENSBANCA", Tipo::Intero, false},
    {"Contabilizzato", "CONTABILIZZATO", Tipo::Intero, true},
    {"TipoDoc", "TIPODOC", Tipo::Intero, true},
    {"Raggruppato", "RAGGRUPPATO", Tipo::Intero, true},
    {"CodiceIntRaggrupp", "CODICEINTRAGGRUPP", Tipo::Intero, false},
    {"Cin", "CIN", Tipo::Testo, false},
    {"CodiceIBAN", "CODICEIBAN", Tipo::Testo, false},
    {"CodicePersonaAlternativo", "CODICEPERSONAALTERNATIVO", Tipo::Testo, false},
};

// The legacy value as its column takes it; a value that is not of the
// column's kind (a text where a number belongs) is refused with its name.
QVariant valoreColonna(const Campo& c, const QVariant& v)
{
    // Covers a field absent from the record as well as an empty one, because CampoLegacy gives a
    // null value for both.
    if (v.isNull()) return c.zeroSeNullo ? QVariant(0) : QVariant();
    // The lambda always throws, so the returns after its calls below are reached only with an
    // accepted value.
    const auto rifiuta = [&] {
        throw ErroreDocumento(QStringLiteral("Valore \"%1\" non valido nel campo %2")
                                  .arg(v.toString(), QLatin1String(c.legacy)));
    };
    switch (c.tipo) {
    case Tipo::Data: {
        const QDate d = v.toDate();
        if (!d.isValid()) rifiuta();
        return d;
    }
    case Tipo::Intero: {
        // CampoLegacy turns only a zero-length text into null, so a text made of spaces still
        // arrives here and is treated as missing.
        if (v.toString().trimmed().isEmpty()) return c.zeroSeNullo ? QVariant(0) : QVariant();
        bool ok = false;
        const double n = v.toString().trimmed().toDouble(&ok);
        // The value is read as a double and compared with its whole part, so "3" and "3.0" are
        // both stored as 3 while "2.5" is refused instead of being cut to 2.
        if (!ok || n != double(qint64(n))) rifiuta();
        return qint64(n);
    }
    case Tipo::Numero: {
        bool ok = false;
        const double n = v.toDouble(&ok);
        if (!ok) rifiuta();
        return n;
    }
    case Tipo::Testo: break;
    }
    const QString t = v.toString();
    // An empty text is stored as NULL, not as an empty string.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

// An empty subfolder puts the file directly in the working folder. The final lookup ignores letter
// case, which matters on file systems where "scadcli.db" and "SCADCLI.DB" are different names.
QString FileTabellaLegacy(const QString& cartellaLavoro, const QString& sottoCartella, const QString& nomeFile)
{
    QString cartella = plat::withTrailingSeparator(plat::toLocalPath(cartellaLavoro));
    QString sotto = plat::toLocalPath(sottoCartella);
    if (!sotto.isEmpty()) cartella += plat::withTrailingSeparator(sotto);
    return plat::findPathNoCase(cartella + nomeFile);
}

// Tries the exact name first and scans the record ignoring case only when that fails. A missing
// field and an empty text both come back as a null value, so callers cannot tell them apart.
QVariant CampoLegacy(const plat::RecordParadox& r, const QString& nome)
{
    auto it = r.find(nome);
    if (it == r.end())
        it = std::find_if(r.begin(), r.end(),
                          [&](const auto& x) { return x.first.compare(nome, Qt::CaseInsensitive) == 0; });
    if (it == r.end()) return {};
    if (it->second.typeId() == QMetaType::QString && it->second.toString().isEmpty()) return {};
    return it->second;
}

// All three keys must match exactly. Number and customer are compared as text, so spaces and
// letter case count, and "007" is not "7".
std::vector<plat::RecordParadox> RecordDelDocumentoLegacy(const std::vector<plat::RecordParadox>& righe,
                                                         const QDate& data, const QString& numero,
                                                         const QString& persona)
{
    std::vector<plat::RecordParadox> r;
    for (const plat::RecordParadox& x : righe)
        if (CampoLegacy(x, QStringLiteral("DataDocumento")).toDate() == data &&
            CampoLegacy(x, QStringLiteral("NumeroDocumento")).toString() == numero &&
            CampoLegacy(x, QStringLiteral("CodicePersona")).toString() == persona)
            r.push_back(x);
    // A missing instalment number reads as 0 and sorts first. The comparison is numeric, so 10
    // follows 9, and the stable sort keeps the table's order among equal numbers.
    std::stable_sort(r.begin(), r.end(), [](const plat::RecordParadox& a, const plat::RecordParadox& b) {
        return CampoLegacy(a, QStringLiteral("NumeroRata")).toDouble() <
               CampoLegacy(b, QStringLiteral("NumeroRata")).toDouble();
    });
    return r;
}

// The invoice must already be stored in FATTURE, since its row supplies the search keys.
void RibaltaScadenzePXsuFB(TDataModuleLert& dm, const QString& id)
{
    TTabXForm* ctx = dm.Contesto();
    bool okId = false;
    const qint64 chiave = id.trimmed().toLongLong(&okId);
    QDate data;
    QString numero, linea, cliente;
    // An id that is not a number skips the query and ends in the same "not found" error as an id
    // without a row.
    const bool trovata =
        okId && LeggiRiga(ctx->IBDatabase1,
                          QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO, LINEA, CODICECLIENTE FROM FATTURE WHERE ID = :ID"),
                          {{QStringLiteral("ID"), chiave}}, [&](const plat::Statement& s) {
                              const plat::Value d = s.fieldByName(QStringLiteral("DATADOCUMENTO"));
                              data = d.isNull() ? QDate() : d.asDate();
                              numero = TestoCampo(s, "NDOCUMENTO");
                              linea = TestoCampo(s, "LINEA");
                              cliente = TestoCampo(s, "CODICECLIENTE");
                          });
    if (!trovata) throw ErroreDocumento(QStringLiteral("Documento non trovato"));

    const QString file = FileTabellaLegacy(ctx->CaricaParametro(QStringLiteral("Directory di lavoro")),
                                           QStringLiteral("SCADCLI"), QStringLiteral("SCADCLI.DB"));
    std::vector<plat::RecordParadox> tutte;
    QString errore;
    // The whole table is loaded before any write, so an unreadable file leaves SCADCLI as it was.
    if (!plat::leggiTabellaParadox(file, tutte, errore))
        throw ErroreDocumento(QStringLiteral("Impossibile connettersi alla tabella paradox delle scadenze: \r") + errore);
    const std::vector<plat::RecordParadox> rate = RecordDelDocumentoLegacy(tutte, data, numero, cliente);
    // Without legacy records the function ends before the delete, so instalments already in
    // SCADCLI stay in place.
    if (rate.empty()) return;

    const QString prefisso = QStringLiteral("Errore interno durante il sincro scadenze paradox:\r");
    // Columns and placeholders must keep the same order: the generated key comes first in both
    // lists, followed by the fields in table order.
    QStringList colonne{QStringLiteral("CODICEINTERNO")};
    for (const Campo& c : kCampi) colonne << QLatin1String(c.colonna);
    // The generator runs inside the statement, so each inserted row takes a new key. Instalments
    // copied again therefore do not keep their earlier CODICEINTERNO.
    QStringList segni{QStringLiteral("GEN_ID(CODICEINTERNOSCADCLICOUNTER, 1)")};
    for (const Campo& c : kCampi) segni << QLatin1Char(':') + QLatin1String(c.colonna);
    const QString inserimento = QStringLiteral("INSERT INTO SCADCLI (") + colonne.join(QStringLiteral(", ")) +
                                QStringLiteral(") VALUES (") + segni.join(QStringLiteral(", ")) + QLatin1Char(')');
    try {
        // The delete and the inserts share this transaction. If the third instalment holds a
        // refused value, the exception skips Conferma, and neither the delete nor the first two
        // inserts are confirmed.
        TransazionePropria tp(&ctx->IBDatabase1);
        TAmbitoScrittura ambito(ctx->IBDatabase1, tp.tr);
        // For an invoice with line "A" this removes the rows of that date and number stored under
        // "A" and also those stored under 'NO LINEA'.
        ambito.Esegui(QStringLiteral("DELETE FROM SCADCLI WHERE DATADOCUMENTO = :D AND NUMERODOCUMENTO = :N AND "
                                     "(LINEADOCUMENTO = :L OR LINEADOCUMENTO = 'NO LINEA')"),
                      {{QStringLiteral("D"), data}, {QStringLiteral("N"), numero},
                       {QStringLiteral("L"), linea.isEmpty() ? QStringLiteral("NO LINEA") : linea}});
        for (const plat::RecordParadox& r : rate) {
            ParametriSql p;
            for (const Campo& c : kCampi) {
                const QString nome = QLatin1String(c.colonna);
                // The entry with an empty legacy name takes the line read from FATTURE. An invoice
                // without one passes an empty string, not the NULL that valoreColonna would give.
                if (!*c.legacy) p.emplace_back(nome, linea.isEmpty() ? QStringLiteral("") : linea);
                else p.emplace_back(nome, valoreColonna(c, CampoLegacy(r, QLatin1String(c.legacy))));
            }
            ambito.Esegui(inserimento, p);
        }
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        // The three handlers give failures of the write phase one type and one prefix, including
        // the values refused by valoreColonna. Errors raised before the try, such as an invoice
        // not found, go out without that prefix.
        throw ErroreDocumento(prefisso + e.testo());
    } catch (const ErroreDocumento& e) {
        throw ErroreDocumento(prefisso + e.text());
    } catch (const plat::DbError& e) {
        throw ErroreDocumento(prefisso + e.text());
    }
}

} // namespace warf
