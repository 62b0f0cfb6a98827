/*
 * Supplies the database steps that chain actions are built from. Source rows are read into maps
 * keyed by column name, turned into a list of column names and a matching list of bound values,
 * and written through a TAmbitoScrittura. The reading and writing helpers let exceptions through;
 * PassoAzimo and AnnullaDocumento are where they become a false answer with a text.
 */
#include "automation/robot/AzioniFashion.h"

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "platform/data/Dataset.h"
#include "platform/db/Database.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"

namespace warf {

std::vector<TRigaAzimo> LeggiRigheAzimo(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                        const ParametriSql& parametri)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, parametri);
    std::vector<TRigaAzimo> out;
    for (s.execQuery(); !s.eof(); s.next()) {
        TRigaAzimo r;
        // Keys are upper case whatever the query's spelling, so lookups must use upper-case names.
        // Two result columns with the same name share one entry and the later one wins.
        for (int i = 0; i < s.fieldCount(); ++i)
            r[s.fieldDef(i).name.toUpper()] = s.field(i).isNull() ? QVariant() : s.field(i).v;
        out.push_back(std::move(r));
    }
    s.close();
    return out;
}

std::optional<TRigaAzimo> LeggiRigaAzimo(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                         const ParametriSql& parametri)
{
    // Reads the whole result even though one row is returned, so the query should be narrow; when
    // several rows match, its own ordering decides which is first.
    std::vector<TRigaAzimo> r = LeggiRigheAzimo(db, tr, sql, parametri);
    if (r.empty()) return std::nullopt;
    return std::move(r.front());
}

// The LEFT JOIN keeps the type's row even when its line is missing from LINEE, which lets three
// failures be told apart: no row at all, an empty LINEA, and a LINEA whose joined NOME is null. In
// the last case riga and linea are already filled, with the line's own columns null. Only the type
// is a bound value; colonneLinea goes into the SQL text, so it must hold plain column names.
TEsitoTipoDoc LeggiTipoDocDestinazione(TTabXForm& destinazione, const QString& tipo, const QStringList& colonneLinea,
                                       TRigaAzimo& riga, QString& linea, QString& messaggio)
{
    QString colonne;
    for (const QString& c : colonneLinea) colonne += QStringLiteral(", B.") + c;
    const auto r = LeggiRigaAzimo(destinazione.IBDatabase1, destinazione.IBTransaction1,
                                  QStringLiteral("SELECT A.LINEA, B.NOME") + colonne +
                                      QStringLiteral(" FROM TIPIDOC A LEFT JOIN LINEE B ON A.LINEA = B.NOME WHERE "
                                                     "A.TIPODOCUMENTO = :T"),
                                  {{QStringLiteral("T"), tipo}});
    const QString nome = QStringLiteral("Tipo doc. \"") + tipo + QLatin1Char('"');
    linea.clear();
    if (!r) {
        messaggio = nome + QStringLiteral(" non trovato in destinazione");
        return TEsitoTipoDoc::Fermo;
    }
    riga = *r;
    linea = r->at(QStringLiteral("LINEA")).toString().trimmed();
    if (linea.isEmpty()) {
        messaggio = nome + QStringLiteral(" destinazione senza linea collegata");
        return TEsitoTipoDoc::Fermo;
    }
    if (r->at(QStringLiteral("NOME")).isNull()) {
        messaggio = nome + QStringLiteral(" destinazione collegato a linea \"") + linea + QStringLiteral("\" non codificata");
        return TEsitoTipoDoc::NonCodificata;
    }
    return TEsitoTipoDoc::Ok;
}

// Leaves the message untouched on success. Only exceptions derived from std::exception are turned
// into false; others pass through to the caller.
bool PassoAzimo(const QString& passaggio, QString& messaggio, const std::function<void()>& passo)
{
    try {
        passo();
        return true;
    } catch (const std::exception& e) {
        messaggio = MessaggioPassaggio(passaggio, e);
        return false;
    }
}

QVariant ValoreONull(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QVariant();
    // A text of blanks only counts as null, but any other text is returned untrimmed, and a
    // numeric zero stays a value.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return QVariant();
    return v;
}

QVariant ValoreColonna(const TRigaAzimo& riga, const QString& colonna)
{
    const auto it = riga.find(colonna);
    // A column the query did not read gives the same null as an empty one, so a misspelt name
    // raises no error here.
    return it == riga.end() ? QVariant() : ValoreONull(it->second);
}

void CopiaColonne(const TRigaAzimo& riga, const QStringList& colonne, QStringList& nomi, ParametriSql& valori)
{
    for (const QString& c : colonne) AggiungiColonna(c, ValoreColonna(riga, c), nomi, valori);
}

void AggiungiColonna(const QString& nome, const QVariant& valore, QStringList& nomi, ParametriSql& valori)
{
    // Name and value are added together, and the value's parameter bears the column's name; adding
    // to one list alone would break the pairing that the insert relies on.
    nomi << nome;
    valori.push_back({nome, valore});
}

const QStringList& ColonneClienteOrigine()
{
    static const QStringList c{QStringLiteral("CODICECLIENTE"),    QStringLiteral("CODICEINTESTATARIOFATT"),
                               QStringLiteral("CODICEPAGAMENTO"),  QStringLiteral("CODICEBANCA"),
                               QStringLiteral("BANCA"),            QStringLiteral("CODICEBANCAABI"),
                               QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("NCONTOCORRENTE"),
                               QStringLiteral("PROTOCOLLOESAGENZIAENTRATE"), QStringLiteral("DATAPROTESAGENZIAENTRATE")};
    return c;
}

void CopiaClienteOrigine(const TRigaAzimo& origine, QStringList& nomi, ParametriSql& valori)
{
    CopiaColonne(origine, ColonneClienteOrigine(), nomi, valori);
    // This flag is never written as null: "1", also with blanks around it, gives "1", while null,
    // an absent column or any other text gives "0".
    const QVariant g = ValoreColonna(origine, QStringLiteral("GENERARENOTEESENZIONE"));
    AggiungiColonna(QStringLiteral("GENERARENOTEESENZIONE"),
                    QString::fromLatin1(g.toString().trimmed() == QLatin1String("1") ? "1" : "0"), nomi, valori);
}

void InserisciRighe(TAmbitoScrittura& ambito, plat::Database& db, plat::Transaction& tr, const QString& tabella,
                    qint64 idCreato, const std::vector<TRigaAzimo>& righe, const QStringList& colonne, int& nRiga,
                    const std::function<void(const TRigaAzimo&, QStringList&, ParametriSql&)>& altre)
{
    plat::Statement riga(&db, &tr);
    QString sql;
    for (const TRigaAzimo& r : righe) {
        QStringList nomi;
        ParametriSql v;
        AggiungiColonna(QStringLiteral("CODICEDOCUMENTO"), idCreato, nomi, v);
        // The counter belongs to the caller and goes on across calls: starting from 0, three rows
        // become 1 to 3 and the next call begins at 4. It advances before the write, so a failed
        // insert has already used its number.
        AggiungiColonna(QStringLiteral("NRIGA"), ++nRiga, nomi, v);
        for (const QString& c : colonne) {
            const auto it = r.find(c);
            // Values are copied as read, blank texts included, unlike in CopiaColonne. An absent
            // column is still named, with a null, to keep the column list equal for all rows.
            AggiungiColonna(c, it == r.end() ? QVariant() : it->second, nomi, v);
        }
        // The callback must add the same columns in the same order for each row, because the
        // insert text is built from the first row alone.
        if (altre) altre(r, nomi, v);
        // Every row names the same columns: one text, prepared once.
        if (sql.isEmpty()) sql = TestoInserimento(tabella, nomi);
        ambito.Esegui(riga, sql, v);
    }
}

void AggiornaTotaleImponibile(TAmbitoScrittura& ambito, const QString& testata, const QString& righe, qint64 id)
{
    // SUM skips null amounts and gives NULL, not 0, for a document without rows.
    ambito.Esegui(QStringLiteral("UPDATE ") + testata + QStringLiteral(" SET TOTALEIMPONIBILE = (SELECT SUM(IMPORTO) FROM ") +
                      righe + QStringLiteral(" WHERE CODICEDOCUMENTO = :ID) WHERE ID = :ID"),
                  {{QStringLiteral("ID"), id}});
}

bool AnnullaDocumento(plat::Database& db, plat::Transaction& tr, const QString& testata, const QString& righe, qint64 id,
                      const std::vector<std::pair<QString, ParametriSql>>& altre, QString& errore)
{
    try {
        TAmbitoScrittura ambito(db, tr);
        const ParametriSql chiave{{QStringLiteral("ID"), id}};
        // Rows go before their header, so a foreign key from CODICEDOCUMENTO to the header cannot
        // refuse the delete. The extra statements run last, and Conferma is reached only if every
        // one of them succeeded.
        ambito.Esegui(QStringLiteral("DELETE FROM ") + righe + QStringLiteral(" WHERE CODICEDOCUMENTO = :ID"), chiave);
        ambito.Esegui(QStringLiteral("DELETE FROM ") + testata + QStringLiteral(" WHERE ID = :ID"), chiave);
        for (const auto& [sql, valori] : altre) ambito.Esegui(sql, valori);
        ambito.Conferma();
        return true;
    } catch (const std::exception& e) {
        errore = TestoErroreAzimo(e);
        return false;
    }
}

// Drops whatever is uncommitted, so work to be kept must be committed first. A failing rollback
// raises from here; RiavviaTransazione is the variant that swallows it.
void FineTransazione(plat::Transaction& tr)
{
    // An ended transaction that ends when idle still lets go of the
    // queries it kept.
    if (tr.inTransaction() || plat::endsWhenIdle(tr)) tr.rollback();
}

void RiavviaTransazione(plat::Transaction& tr) noexcept
{
    try {
        FineTransazione(tr);
    } catch (...) {
        // A transaction that cannot be ended ends with its connection; the
        // next statement tells what is wrong.
    }
}

QString TestoErroreAzimo(const std::exception& e)
{
    // The specific types are tried before the generic text: a write error is unwrapped to the
    // database error it carries, so both kinds are worded by TestoErroreDb.
    if (auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return TestoErroreDb(s->erroreDb());
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return TestoErroreDb(*d);
    if (auto* d = dynamic_cast<const plat::DatasetError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

QString MessaggioPassaggio(const QString& passaggio, const std::exception& e)
{
    // Step "Testata" failing with "X" gives "Testata", a carriage return, then "X".
    return passaggio + QLatin1Char('\r') + TestoErroreAzimo(e);
}

int InteroOZero(const QString& testo)
{
    bool ok = false;
    // " 12 " gives 12 and "-5" gives -5; "", "12a" and "3000000000", which overflows an int, all
    // give 0, so the caller cannot tell a bad text from a real zero.
    const int v = testo.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace warf
