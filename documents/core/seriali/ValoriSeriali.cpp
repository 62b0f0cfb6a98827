// Serial values along production and purchase: the tree of ancestors of a
// serial, the realignment of purchased units with their purchase-invoice
// rows, the push of a material serial's value into the launches that
// consumed it, and the realignment of a launch with the production tags of
// its document row.
#include <QDate>
#include <QSet>
#include <cmath>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/RigaCreazioneSeriale.h"
#include "documents/core/tags/TagComanda.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

namespace {

const QString kCR = QStringLiteral("\r");

// The rows table of a series type, with its document key and quantity:
// the one table of the creating rows of serials.
using TabellaRighe = TTabellaRigaCreazione;

// Null for a type that has no rows table, and each caller must test it: the push of one material
// serial skips the launch, the push for a document row returns 0, and the production realignment
// throws.
const TabellaRighe* righeDelTipo(const QString& tipo) { return TabellaRigaCreazione(tipo); }

// The hold of the warehouses whose movements get a new price: a closing
// holding one of them refuses the change with its message.
std::unique_ptr<TPresaMagazzino> presaMagazzini(plat::Database& db, const QList<int>& magazzini)
{
    // The hold lasts as long as the returned object, so the caller decides its length by where it
    // keeps the pointer. A refusal is turned into ErroreDocumento, the error the functions here
    // throw for the user.
    try {
        return std::make_unique<TPresaMagazzino>(db, magazzini);
    } catch (const TPresaRifiutata& e) {
        throw ErroreDocumento(e.testo());
    }
}

// The tolerance follows the smaller of the two magnitudes but never falls below 1e-12. Around 1000
// it is 1e-9, so 1000 and 1000.0000000005 are equal; against 0 it is 1e-12, so 0 and 0.01 differ.
bool diversi(double a, double b)
{
    const double tolleranza = std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) > tolleranza;
}

// Prefers the database's own message where the exception carries one and falls back to the general
// text of the exception.
QString testoDb(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// Fills only what a launch row or a note can tell. The movement, the warehouse and its opening are
// added later by movimento, and only for the launch's elements.
TInfoArt voce(const QString& articolo, const QString& seriale, double valore, double quantita)
{
    TInfoArt a;
    a.CodiceArticolo = articolo;
    a.Seriale = seriale;
    a.Valore = valore;
    a.Quantita = quantita;
    return a;
}

QString oggi() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

QString tra(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// Used for the blocks that only select. No-wait makes a conflict fail at once instead of blocking
// the user.
std::unique_ptr<plat::Transaction> transazioneLettura(plat::Database& db)
{
    return AvviaTransazione(db, {tpReadCommitted, tpRecVersion, tpNowait});
}

// Gives "0" when the warehouse has no opening, so the result is never empty for that reason. The
// statement passed in is closed again on return and can be reused for the next warehouse.
QString aperturaPiuRecente(plat::Statement& s, const QString& magazzino)
{
    ImpostaIstruzione(s, QStringLiteral("SELECT FIRST 1 IDAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAGAZZINO "
                                        "ORDER BY DATAAPERTURA DESC"),
                      {{QStringLiteral("MAGAZZINO"), magazzino.toLongLong()}});
    s.execQuery();
    const QString r = s.eof() ? QStringLiteral("0") : s.field(0).asString();
    s.close();
    return r;
}

} // namespace

// ---------------------------------------------------------------- ancestors

void TDataModuleLert::CalcolaAscendenze(const QString& seriale, TCollSeriali& ascendenze)
{
    // Each entry pairs a material serial with the serial it was consumed for, depth first. If A is
    // made from B and C, and B from D, the result is (B, A), (D, B), (C, A).
    ascendenze.clear();
    plat::Database& db = Contesto()->IBDatabase1;
    auto tr = transazioneLettura(db);
    FineTransazione fine{*tr};
    plat::Statement s(&db, tr.get());
    s.setSql(QStringLiteral("SELECT M.SERIALE FROM RSTOPRODUZ R JOIN STOPRODUZ P ON P.CODICE = R.CODICEPRODUZ "
                            "JOIN STOPRODUZMATER M ON M.IDLANCIO = R.IDLANCIOMATER WHERE R.SERIALE = :SERIALE "
                            "ORDER BY P.DATA DESC"));
    // Holds only the serials between the root and the one being visited, not all those seen. A
    // serial used in two branches is therefore walked in both, and its pairs appear twice.
    QSet<QString> percorso;
    // A std::function rather than a plain lambda, because the body calls itself by name.
    std::function<void(const QString&)> visita = [&](const QString& ser) {
        percorso.insert(ser);
        s.setParam(QStringLiteral("SERIALE"), ser);
        s.execQuery();
        // The rows are copied out and the cursor closed before going deeper, since the recursive
        // call binds and runs the same statement.
        QStringList materiali;
        for (; !s.eof(); s.next()) materiali << s.field(0).asString();
        s.close();
        for (const QString& m : materiali) {
            // The pair is recorded even when the material has no serial or closes a loop; only the
            // descent is skipped.
            ascendenze.push_back({m, ser});
            // A serial consumed, somewhere down its own tree, for itself
            // would make the walk endless.
            if (!m.isEmpty() && !percorso.contains(m)) visita(m);
        }
        // Leaving the serial takes it off the path, so that a sibling branch may walk it again.
        percorso.remove(ser);
    };
    visita(seriale);
    // A serial with no recorded materials still gives one entry, with an empty ancestor.
    // RicalcolaValoriStep reads that as a unit that was bought itself, so the list is never empty.
    if (ascendenze.empty()) ascendenze.push_back({QString(), seriale});
}

// ---------------------------------------------------------------- purchase

bool TDataModuleLert::RicalcolaValoriStep(const TCollSeriali& ascendenze)
{
    // Finds the leaves of the tree, the ancestors that are never themselves made from something.
    // With (B, A), (D, B), (C, A) the produced serials are A and B, which leaves D and C as
    // purchased.
    QSet<QString> prodotti;
    for (const TCollSeriale& e : ascendenze) prodotti.insert(e.Seriale);
    QStringList acquistati;
    for (const TCollSeriale& e : ascendenze) {
        // An empty ancestor means nothing is known above this serial, so the serial itself is
        // taken as the purchased one.
        if (e.Ascendente.isEmpty())
            acquistati << e.Seriale;
        else if (!prodotti.contains(e.Ascendente))
            acquistati << e.Ascendente;
    }

    plat::Database& db = Contesto()->IBDatabase1;
    const int decimali = ModuloMagazzino->Decimali;
    std::vector<TValoreSeriale> valori;
    {
        // All reading and checking is done in this block, and its transaction ends before the
        // first write. An error raised here stops the recalculation with nothing changed.
        auto tr = transazioneLettura(db);
        FineTransazione fine{*tr};
        plat::Statement ser(&db, tr.get()), riga(&db, tr.get()), mov(&db, tr.get()), ape(&db, tr.get());
        ser.setSql(QStringLiteral(
            "SELECT S.CODICEARTICOLO, S.IDDOCCREAZIONE, S.NRIGACREAZIONE, S.LINEACREAZIONE, S.DATADOC, S.NUMERODOC, "
            "S.VALORE_INIZIALE, L.TIPO FROM SERIALI S LEFT JOIN LINEE L ON L.NOME = S.LINEACREAZIONE "
            "WHERE S.SERIALE = :SERIALE"));
        riga.setSql(QStringLiteral("SELECT IMPORTO, QUANTITA, RIFMOVMAG FROM RIGHEFATTURECAR "
                                   "WHERE CODICEFATTURA = :ID AND NRIGA = :NRIGA"));
        mov.setSql(QStringLiteral("SELECT ID, MAGAZZINO, PREZZO, RIFNRIGADOC FROM MOVMAG WHERE ID = :ID"));
        for (const QString& seriale : acquistati) {
            ser.setParam(QStringLiteral("SERIALE"), seriale);
            ser.execQuery();
            // Only serials created by a purchase invoice, type FCAR, have a row to compare with.
            // Serials that are not found and those whose series is unknown are skipped in the same
            // way.
            if (ser.eof() || ser.fieldByName(QStringLiteral("TIPO")).asString().trimmed().toUpper() != QLatin1String("FCAR")) {
                ser.close();
                continue;
            }
            TValoreSeriale v;
            v.Seriale = seriale;
            v.CodiceArticolo = ser.fieldByName(QStringLiteral("CODICEARTICOLO")).asString();
            const qint64 idDoc = ser.fieldByName(QStringLiteral("IDDOCCREAZIONE")).asInt64();
            // Kept as a database value instead of a number, because the comparison with the
            // movement below has to tell a null row number from 0.
            const plat::Value nRigaCre = ser.fieldByName(QStringLiteral("NRIGACREAZIONE"));
            const QString linea = ser.fieldByName(QStringLiteral("LINEACREAZIONE")).asString();
            const QString numero = ser.fieldByName(QStringLiteral("NUMERODOC")).asString();
            const QDate dataDoc = ser.fieldByName(QStringLiteral("DATADOC")).asDate();
            const double iniziale = ser.fieldByName(QStringLiteral("VALORE_INIZIALE")).asFloat();
            ser.close();

            riga.setParam(QStringLiteral("ID"), idDoc);
            riga.setParam(QStringLiteral("NRIGA"), nRigaCre.asInt64());
            riga.execQuery();
            // A row of no quantity gives no unit value: the serial is left
            // alone rather than valued by a division by zero.
            if (riga.eof() || riga.field(1).asFloat() == 0) {
                riga.close();
                continue;
            }
            // The unit value is the row's amount divided by its quantity, rounded to the
            // warehouse's decimals: 100 for 8 units gives 12.5. The comparisons below use this
            // rounded value, which is also the one written.
            v.Valore = ArrotondaMetaPari(decimali, (long double)riga.field(0).asFloat() / riga.field(1).asFloat());
            const qint64 rifMov = riga.field(2).asInt64();
            riga.close();
            if (diversi(iniziale, v.Valore)) v.ValoreInizialeDiverso = 1;
            // A row without a stock movement leaves the movement fields unset, so only the
            // serial's own value can turn out to differ.
            if (rifMov > 0) {
                mov.setParam(QStringLiteral("ID"), rifMov);
                mov.execQuery();
                if (!mov.eof()) {
                    v.IDMovMag = qint32(mov.field(0).asInt64());
                    v.Magazzino = mov.field(1).asString();
                    const double prezzo = mov.field(2).asFloat();
                    const plat::Value nRigaMov = mov.field(3);
                    mov.close();
                    v.IDApertura = aperturaPiuRecente(ape, v.Magazzino);
                    // The movement has to point back to the invoice row that created the serial,
                    // otherwise its price would belong to another row. The null test is separate
                    // so that a missing row number does not pass for row 0.
                    if (nRigaMov.asInt64() != nRigaCre.asInt64() || nRigaMov.isNull() != nRigaCre.isNull())
                        throw ErroreDocumento(QStringLiteral("Impossibile riconciliare il seriale ") + tra(seriale) +
                                              QStringLiteral(" con il ") + QStringLiteral("documento N° ") + tra(numero) +
                                              QStringLiteral(" del ") + dataDoc.toString(QStringLiteral("dd/MM/yyyy")) +
                                              QStringLiteral(", linea ") + tra(linea));
                    if (diversi(prezzo, v.Valore)) v.PrezzoDiverso = 1;
                } else {
                    mov.close();
                }
            }
            valori.push_back(v);
        }
    }

    bool fatto = false;
    // Each step commits on its own, so if one throws, the serials handled before it keep their new
    // values.
    for (const TValoreSeriale& v : valori) {
        // Serials that already agree are left alone, which spares a warehouse hold and a
        // recalculation for each of them.
        if (!v.PrezzoDiverso && !v.ValoreInizialeDiverso) continue;
        StepCambioValoriSuFatturaAcquisto(v.IDMovMag, v.Seriale, v.Valore, v.CodiceArticolo, v.Magazzino, v.IDApertura);
        fatto = true;
    }
    return fatto;
}

// Works in two stages: the movement's price and the serial's value change in one transaction, then
// the progressives are recalculated after its commit. A failure of the second stage throws but
// does not undo the first. With idMovMag at 0 or below, only the serial is updated.
bool TDataModuleLert::StepCambioValoriSuFatturaAcquisto(qint32 idMovMag, const QString& seriale, double valore,
                                                        const QString& codiceArticolo, const QString& magazzino,
                                                        const QString& idApertura)
{
    plat::Database& db = Contesto()->IBDatabase1;
    // Held to the end of the recalculation.
    std::unique_ptr<TPresaMagazzino> presa;
    // Taken before the transaction starts, so a refused hold means that nothing has been written.
    // Being declared before tr, it also outlives it.
    if (idMovMag > 0) presa = presaMagazzini(db, {magazzino.toInt()});
    auto tr = AvviaTransazioneNoWait(db);
    FineTransazione fine{*tr};
    plat::Statement s(&db, tr.get());
    try {
        if (idMovMag > 0) {
            ImpostaIstruzione(s, QStringLiteral("UPDATE MOVMAG SET PREZZO = :PREZZO WHERE ID = :ID"),
                              {{QStringLiteral("PREZZO"), valore}, {QStringLiteral("ID"), idMovMag}});
            s.execute();
        }
        // Both columns get the value. SincroValoreSerMatPrima reads VALORE_TMP before
        // VALORE_INIZIALE, so updating the second alone would let it go on using the old one.
        ImpostaIstruzione(s, QStringLiteral("UPDATE SERIALI SET VALORE_INIZIALE = :VALORE, VALORE_TMP = :VALORE "
                                            "WHERE SERIALE = :SERIALE"),
                          {{QStringLiteral("VALORE"), valore}, {QStringLiteral("SERIALE"), seriale}});
        s.execute();
        tr->commit();
    } catch (const std::exception& e) {
        // Ends the failed transaction, and with it the price update that may already have run,
        // before the error leaves the function.
        tr->forceEnd();
        throw ErroreDocumento(QStringLiteral("Impossibile ricalcolare il valore del seriale ") + tra(seriale) + kCR +
                              testoDb(e));
    }
    // A unit bought without stock movement has no progressive to follow.
    if (idMovMag <= 0 || magazzino.isEmpty()) return true;
    QString messaggio;
    // This call receives no transaction, so the new price has to be committed by now to be visible
    // to other transactions. The article code narrows the work to the one whose price changed.
    if (!ModuloMagazzino->RicalcoloProgMag(magazzino, idApertura, QString(), oggi(), codiceArticolo, QString(), messaggio))
        throw ErroreDocumento(QStringLiteral("Impossibile ricalcolare i progressivi dell'articolo ") + tra(codiceArticolo) +
                              kCR + messaggio);
    return true;
}

// ---------------------------------------------------------------- materials

int TDataModuleLert::SincroValoreSerMatPrima(const QString& seriale)
{
    // Returns -1 when the serial does not exist, -2 when its value is 0, 0 when no launch was
    // changed and 1 when at least one was. The updates of all launches share one transaction,
    // committed only after the last of them.
    plat::Database& db = Contesto()->IBDatabase1;
    auto tr = AvviaTransazioneNoWait(db);
    FineTransazione fine{*tr};
    plat::Statement s(&db, tr.get()), nota(&db, tr.get()), scrivi(&db, tr.get()), mater(&db, tr.get());

    // The temporary value wins over the initial one; the final 0 of the COALESCE turns a serial
    // with neither into the -2 case below.
    ImpostaIstruzione(s, QStringLiteral("SELECT COALESCE(VALORE_TMP, VALORE_INIZIALE, 0) FROM SERIALI WHERE SERIALE = :S"),
                      {{QStringLiteral("S"), seriale}});
    s.execQuery();
    if (s.eof()) return -1;
    const double v = s.field(0).asFloat();
    s.close();
    // A zero is taken as no value known and is not pushed over the values stored in the launches.
    if (v == 0) return -2;

    struct Lancio {
        qint64 lancio;
        QString tipo;
        qint64 idDoc;
        QString linea;
        qint64 nRiga;
    };
    // The launches are collected before anything is written, because the query reads the very
    // column of STOPRODUZMATER that the loop below updates.
    std::vector<Lancio> lanci;
    ImpostaIstruzione(s, QStringLiteral(
        "SELECT DISTINCT M.IDLANCIO, L.TIPO, P.IDDOC, P.LINEADOC, P.DATADOC, P.NUMERODOC, R.NRIGADOC, "
        "COALESCE(M.VALORE, 0) FROM STOPRODUZMATER M JOIN STOPRODUZ P ON P.CODICE = M.CODICEPRODUZ "
        "JOIN LINEE L ON L.NOME = P.LINEADOC JOIN RSTOPRODUZ R ON R.IDLANCIOMATER = M.IDLANCIO AND "
        "R.CODICEPRODUZ = M.CODICEPRODUZ WHERE M.SERIALE = :S ORDER BY P.LINEADOC, P.DATADOC, P.NUMERODOC, "
        "R.NRIGADOC"), {{QStringLiteral("S"), seriale}});
    QSet<QString> visti;
    for (s.execQuery(); !s.eof(); s.next()) {
        // Launches that already carry the value are left out, so calling this a second time has
        // nothing to do for them.
        if (!diversi(s.field(7).asFloat(), v)) continue;
        Lancio l{s.field(0).asInt64(), s.field(1).asString(), s.field(2).asInt64(), s.field(3).asString(),
                 s.field(6).asInt64()};
        // DISTINCT also covers the value column, so a launch that stores the serial with two
        // different values comes back twice. The key leaves the value out: launch 7, document 120,
        // row 2 gives "7|120|2", and the second row is dropped.
        const QString chiave = QStringLiteral("%1|%2|%3").arg(l.lancio).arg(l.idDoc).arg(l.nRiga);
        if (visti.contains(chiave)) continue;
        visti.insert(chiave);
        lanci.push_back(l);
    }
    s.close();

    const QString nuovoTag = QStringLiteral("<SER:") + seriale + QLatin1Char(';') + plat::floatToStr(v) + QLatin1Char('>');
    int risultato = 0;
    for (const Lancio& l : lanci) {
        const TabellaRighe* t = righeDelTipo(l.tipo);
        // A type without a rows table has no note to rewrite, so its launch is passed over as a
        // whole, material value included.
        if (!t) continue;
        const QString dove = QStringLiteral(" FROM %1 WHERE %2 = :ID AND NRIGA = :NRIGA").arg(QLatin1String(t->Tabella),
                                                                                            QLatin1String(t->ColonnaDocumento));
        ImpostaIstruzione(nota, QStringLiteral("SELECT NOTE") + dove,
                          {{QStringLiteral("ID"), l.idDoc}, {QStringLiteral("NRIGA"), l.nRiga}});
        nota.execQuery();
        // A missing document row reads as an empty note; no tag is found in it and the launch is
        // skipped.
        QString testo = nota.eof() ? QString() : nota.field(0).asString();
        nota.close();
        // The serial's own tag: "<SER:" and the serial, followed by the
        // end of its field, so that serial 12 does not take the tag of 123.
        const QString inizio = QStringLiteral("<SER:") + seriale;
        int pos = -1;
        // Looking for 12 in "<SER:123;5><SER:12;4>", the hit at 0 is followed by "3" and rejected;
        // the search resumes one character further and accepts the hit at 11, which is followed by
        // ";". The size test keeps the look-ahead inside the text.
        for (int da = 0; (da = testo.indexOf(inizio, da)) >= 0; ++da) {
            const int dopo = da + inizio.size();
            if (dopo < testo.size() && (testo[dopo] == QLatin1Char(';') || testo[dopo] == QLatin1Char('>'))) {
                pos = da;
                break;
            }
        }
        // Without the tag the launch is skipped before either update, so the note and
        // STOPRODUZMATER change together or not at all.
        if (pos < 0) continue;
        const int chiusa = testo.indexOf(QLatin1Char('>'), pos);
        if (chiusa < 0) continue;
        // The length includes both brackets: in "<SER:12;4>" the closing one is 9 after the start,
        // so 9 - 0 + 1 = 10 characters are replaced.
        testo.replace(pos, chiusa - pos + 1, nuovoTag);
        try {
            ImpostaIstruzione(scrivi, QStringLiteral("UPDATE %1 SET NOTE = :NOTE WHERE %2 = :ID AND NRIGA = :NRIGA")
                                          .arg(QLatin1String(t->Tabella), QLatin1String(t->ColonnaDocumento)),
                              {{QStringLiteral("NOTE"), testo}, {QStringLiteral("ID"), l.idDoc},
                               {QStringLiteral("NRIGA"), l.nRiga}});
            scrivi.execute();
        } catch (const std::exception& e) {
            // The exception leaves the function before the commit at its end, so launches already
            // handled in this call are not confirmed by it.
            throw ErroreDocumento(QStringLiteral("Aggiornamento riga %1 del doc ID %2 (%3) fallito").arg(l.nRiga).arg(l.idDoc).arg(l.linea) +
                                  kCR + testoDb(e));
        }
        try {
            // Filters by launch and serial only, so all the rows of the launch that hold this
            // serial get the value, including those left out above as duplicates.
            ImpostaIstruzione(mater, QStringLiteral("UPDATE STOPRODUZMATER SET VALORE = :V WHERE IDLANCIO = :L AND SERIALE = :S"),
                              {{QStringLiteral("V"), v}, {QStringLiteral("L"), l.lancio}, {QStringLiteral("S"), seriale}});
            mater.execute();
        } catch (const std::exception& e) {
            throw ErroreDocumento(QStringLiteral("Aggiornamento valore materia prima nel lancio %1 per ").arg(l.lancio) +
                                  QStringLiteral("il seriale ") + seriale + QStringLiteral(" fallito") + kCR + testoDb(e));
        }
        risultato = 1;
    }
    tr->commit();
    return risultato;
}

// Runs the push for each serial named in the note of one document row. Errors end in a dialog and
// are not passed on, so the return value alone does not reveal them: 1 means that at least one
// serial changed something, even if a later one failed. Each serial is committed by itself.
int TDataModuleLert::SincroValoriSerMatPrima(const QString& linea, const QString& idDoc, const QString& nRiga)
{
    int risultato = 0;
    try {
        bool ok1 = false, ok2 = false;
        const qint64 id = idDoc.trimmed().toLongLong(&ok1);
        const qint64 riga = nRiga.trimmed().toLongLong(&ok2);
        // Thrown inside the try, so a malformed number is shown in the same dialog as a database
        // error.
        if (!ok1) throw ErroreDocumento(QStringLiteral("l'ID del documento \"%1\" non è un numero intero").arg(idDoc));
        if (!ok2) throw ErroreDocumento(QStringLiteral("il numero di riga \"%1\" non è un numero intero").arg(nRiga));
        QString note;
        {
            // The block ends the reading transaction before the loop below, where
            // SincroValoreSerMatPrima opens its own and may rewrite this same note.
            plat::Database& db = Contesto()->IBDatabase1;
            auto tr = transazioneLettura(db);
            FineTransazione fine{*tr};
            plat::Statement s(&db, tr.get());
            ImpostaIstruzione(s, QStringLiteral("SELECT TIPO FROM LINEE WHERE NOME = :NOME"), {{QStringLiteral("NOME"), linea}});
            s.execQuery();
            const QString tipo = s.eof() ? QString() : s.field(0).asString();
            s.close();
            const TabellaRighe* t = righeDelTipo(tipo);
            // A series that is unknown or has no rows table is not an error: there is simply
            // nothing to push.
            if (!t) return 0;
            ImpostaIstruzione(s, QStringLiteral("SELECT NOTE FROM %1 WHERE %2 = :ID AND NRIGA = :NRIGA")
                                     .arg(QLatin1String(t->Tabella), QLatin1String(t->ColonnaDocumento)),
                              {{QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), riga}});
            s.execQuery();
            if (!s.eof()) note = s.field(0).asString();
            s.close();
        }
        QStringList seriali;
        for (const QString& c : tagriga::TagChiusi(note)) {
            if (!c.contains(QLatin1String("SER:"))) continue;
            // TagChiusi gives tags without their brackets. From "SER:A1;7" the first four
            // characters are cut, leaving "A1;7", and the part before the semicolon is A1.
            const QString ser = c.mid(4).section(QLatin1Char(';'), 0, 0);
            // A serial named more than once in the note is pushed once, since one call already
            // covers all its launches.
            if (!seriali.contains(ser)) seriali << ser;
        }
        for (const QString& ser : seriali)
            if (SincroValoreSerMatPrima(ser) == 1) risultato = 1;
    } catch (const ErroreDocumento& e) {
        plat::messageDlg(QStringLiteral("Impossibile effettuare il sincro valori:") + kCR + e.text(), plat::MsgType::Error,
                         plat::mbOK);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Impossibile effettuare il sincro valori:") + kCR + testoDb(e),
                         plat::MsgType::Error, plat::mbOK);
    }
    return risultato;
}

// ---------------------------------------------------------------- production

bool TDataModuleLert::StepCambioValoriSuComandaProduzione(const QString& seriale)
{
    // Loads the launch's products, materials and operations, reads the same elements from the
    // document row's note, and writes back those whose values differ. Returns false when the
    // serial has no production or nothing differs, true after the last commit; problems are
    // thrown. Both movement reasons are required before the database is touched.
    const QString causaleScarico = ValoreTabX(QStringLiteral("CausaleScaricoProduzione"), false).trimmed();
    if (causaleScarico.isEmpty()) throw ErroreDocumento(QStringLiteral("Causale scarico produzione non configurata"));
    const QString causaleCarico = ValoreTabX(QStringLiteral("CausaleCaricoProduzione"), false).trimmed();
    if (causaleCarico.isEmpty()) throw ErroreDocumento(QStringLiteral("Causale carico produzione non configurata"));

    plat::Database& db = Contesto()->IBDatabase1;
    // Taken once the changed movements are known, released after the
    // transaction's end.
    std::unique_ptr<TPresaMagazzino> presa;
    auto tr = AvviaTransazioneNoWait(db);
    FineTransazione fine{*tr};
    plat::Statement s(&db, tr.get()), mov(&db, tr.get()), ape(&db, tr.get());

    ImpostaIstruzione(s, QStringLiteral(
        "SELECT FIRST 1 R.CODICEPRODUZ, R.IDLANCIOMATER, P.IDDOC, R.NRIGADOC, L.TIPO FROM RSTOPRODUZ R "
        "JOIN STOPRODUZ P ON P.CODICE = R.CODICEPRODUZ LEFT JOIN LINEE L ON L.NOME = P.LINEADOC "
        "WHERE R.SERIALE = :S"), {{QStringLiteral("S"), seriale}});
    s.execQuery();
    // Not a produced serial, so there is nothing to realign; this is no error for the caller.
    if (s.eof()) return false;
    const QString codice = s.field(0).asString();
    const qint64 lancio = s.field(1).asInt64();
    const qint64 idDoc = s.field(2).asInt64();
    const qint64 nRiga = s.field(3).asInt64();
    const QString tipo = s.field(4).asString().trimmed();
    s.close();

    // Stock movements carry the production in INFO1: production 45 is searched as "RIFL45".
    const QString info1 = QStringLiteral("RIFL") + codice;
    const ParametriSql chiaveLancio{{QStringLiteral("C"), codice}, {QStringLiteral("L"), lancio}};
    // Ties a launch element to its stock movement by reason, production, article and serial
    // together, and stores the movement's ID, warehouse and latest opening in the element for the
    // updates at the end. A missing movement stops everything while nothing has been written yet.
    auto movimento = [&](TInfoArt& a, const QString& causale) {
        ImpostaIstruzione(mov, QStringLiteral("SELECT FIRST 1 ID, MAGAZZINO FROM MOVMAG WHERE CAUSALE = :CAUSALE AND "
                                              "INFO1 = :INFO1 AND CODICEARTICOLO = :ART AND NUMEROSERIALE = :SER"),
                          {{QStringLiteral("CAUSALE"), causale}, {QStringLiteral("INFO1"), info1},
                           {QStringLiteral("ART"), a.CodiceArticolo}, {QStringLiteral("SER"), a.Seriale}});
        mov.execQuery();
        if (mov.eof())
            throw ErroreDocumento(QStringLiteral("La produzione ") + codice +
                                  QStringLiteral(" presenta un'irregolarità nei movimenti"));
        a.IDMovMag = mov.field(0).asString();
        a.Magazzino = mov.field(1).asString();
        mov.close();
        a.IDApertura = aperturaPiuRecente(ape, a.Magazzino);
    };

    // The launch's products or materials: article, serial, value, quantity.
    auto articoli = [&](const QString& sql) {
        std::vector<TInfoArt> r;
        ImpostaIstruzione(s, sql, chiaveLancio);
        for (s.execQuery(); !s.eof(); s.next())
            r.push_back(voce(s.field(0).asString(), s.field(1).asString(), s.field(2).asFloat(), s.field(3).asFloat()));
        s.close();
        return r;
    };
    std::vector<TInfoArt> prodotti = articoli(QStringLiteral(
        "SELECT ARTICOLO, SERIALE, COALESCE(VALORE_UNITARIO_DA_COMANDA, 0), COALESCE(QUANTITARICHIESTA, 0) FROM "
        "RSTOPRODUZ WHERE CODICEPRODUZ = :C AND IDLANCIOMATER = :L"));
    // Products came into stock and materials went out of it, so the two lists are searched under
    // different reasons. Every element needs its movement, even one whose value turns out
    // unchanged.
    for (TInfoArt& a : prodotti) movimento(a, causaleCarico);
    std::vector<TInfoArt> materiali = articoli(QStringLiteral(
        "SELECT CODICEMATER, SERIALE, COALESCE(VALORE, 0), COALESCE(QUANTITA, 0) FROM STOPRODUZMATER WHERE IDLANCIO = :L "
        "AND CODICEPRODUZ = :C"));
    for (TInfoArt& a : materiali) movimento(a, causaleScarico);
    std::vector<TInfoLav> lavorazioni;
    ImpostaIstruzione(s, QStringLiteral("SELECT CODICELAV, COALESCE(VALORE, 0), COALESCE(QUANTITA, 0) FROM STOPRODUZLAV "
                                        "WHERE IDLANCIO = :L AND CODICEPRODUZ = :C"), chiaveLancio);
    for (s.execQuery(); !s.eof(); s.next()) {
        TInfoLav l;
        l.CodiceLav = s.field(0).asString();
        l.Valore = s.field(1).asFloat();
        l.Quantita = s.field(2).asFloat();
        lavorazioni.push_back(l);
    }
    s.close();

    // Unlike in the push of a material's value, a missing rows table is an error here, because
    // without the note there is nothing to compare the launch with.
    const TabellaRighe* t = righeDelTipo(tipo);
    if (!t)
        throw ErroreDocumento(QStringLiteral("La comanda collegata alla produzione ") + codice +
                              QStringLiteral(" fa riferimento ad una linea non codificata"));
    ImpostaIstruzione(s, QStringLiteral("SELECT NOTE, COALESCE(%3, 0), CODICEARTICOLO, SERIALE FROM %1 WHERE %2 = :ID "
                                        "AND NRIGA = :NRIGA")
                             .arg(QLatin1String(t->Tabella), QLatin1String(t->ColonnaDocumento), QLatin1String(t->ColonnaQuantita)),
                      {{QStringLiteral("ID"), idDoc}, {QStringLiteral("NRIGA"), nRiga}});
    s.execQuery();
    if (s.eof())
        throw ErroreDocumento(QStringLiteral("La comanda collegata alla produzione ") + codice +
                              QStringLiteral(" non è stata trovata"));
    const QString note = s.field(0).asString();
    const double qta = s.field(1).asFloat();
    const QString articoloRiga = s.field(2).asString();
    const QString serialeRiga = s.field(3).asString();
    s.close();
    // An empty note would match no element and look like a launch already aligned, so it is
    // reported instead.
    if (note.isEmpty())
        throw ErroreDocumento(QStringLiteral("La riga %1 della comanda collegata ").arg(nRiga) +
                              QStringLiteral("alla produzione ") + codice +
                              QStringLiteral(" non ha informazioni nelle note"));

    // What the note names.
    std::vector<TInfoArt> prodottiNota, materialiNota;
    std::vector<TInfoLav> lavorazioniNota;
    // The tag turns the roles round. With it, the row's own article and serial are the material
    // and the "FIN:" tags name the products; without it, the row's article is the product and the
    // "ART:" and "SER:" tags name the materials.
    const bool conFin = note.contains(QLatin1String("<FIN:"));
    if (conFin)
        materialiNota.push_back(voce(articoloRiga, serialeRiga, 0, qta));
    else
        prodottiNota.push_back(voce(articoloRiga, QString(), 0, qta));
    // The order of the tags matters, because a serial or a quantity belongs to the element named
    // before it. "<ART:X><SER:S1;4><Q UDM2:2>" gives one material: article X, serial S1, value 4,
    // quantity 2.
    for (const QString& c : tagriga::TagChiusi(note)) {
        // Cuts the prefix and splits the rest at semicolons. The fields are then read with
        // value(), which gives an empty text for one that is absent instead of failing.
        auto campi = [&](int prefisso) { return c.mid(prefisso).split(QLatin1Char(';')); };
        if (c.startsWith(QLatin1String("LAV:"))) {
            const QStringList f = campi(4);
            // An operation has no quantity of its own in the tag and takes that of the row.
            lavorazioniNota.push_back(TInfoLav{f.value(0), tagriga::NumeroTag(f.value(1)), 0, qta});
        } else if (c.startsWith(QLatin1String("Q UDM2:"))) {
            std::vector<TInfoArt>& lista = conFin ? prodottiNota : materialiNota;
            // Without "<FIN:" the first entry of the products is the row;
            // the quantity belongs to the last named material.
            if (!lista.empty() && lista.back().Quantita == 0) lista.back().Quantita = tagriga::NumeroTag(c.mid(7));
        } else if (conFin) {
            if (c.startsWith(QLatin1String("FIN:"))) {
                const QStringList f = campi(4);
                prodottiNota.push_back(voce(f.value(0), QString(), tagriga::NumeroTag(f.value(1)), 0));
            }
        } else if (c.startsWith(QLatin1String("ART:"))) {
            // Opens a material whose serial, value and quantity are still to come from the tags
            // that follow.
            materialiNota.push_back(voce(c.mid(4), QString(), 0, 0));
        } else if (c.startsWith(QLatin1String("SER:"))) {
            // The serial goes only to a material that has an article and no serial yet, so a
            // second "SER:" tag after the same article is ignored, as is one with no article
            // before it.
            if (!materialiNota.empty() && !materialiNota.back().CodiceArticolo.isEmpty() &&
                materialiNota.back().Seriale.isEmpty()) {
                const QStringList f = campi(4);
                materialiNota.back().Seriale = f.value(0);
                materialiNota.back().Valore = tagriga::NumeroTag(f.value(1));
            }
        }
    }

    // Each launch element takes the value of the first named element that
    // matches it, when the two differ; true when one changed.
    auto allinea = [](auto& lancio, const auto& nota, auto chiave) {
        // Changes the launch's list in place and marks each changed element, since the writing
        // loops go by that mark. The note's list is only read, and elements of the launch that the
        // note does not name keep their values.
        bool cambiato = false;
        for (auto& x : lancio)
            for (const auto& n : nota)
                if (chiave(n) == chiave(x)) {
                    if (diversi(x.Valore, n.Valore)) {
                        x.Valore = n.Valore;
                        x.Cambiato = 1;
                        cambiato = true;
                    }
                    break;
                }
        return cambiato;
    };
    // A launch with one product can charge its whole cost to it; with several, the note has to
    // give the value of each.
    const bool unProdotto = prodotti.size() == 1;
    // Operations are matched by code, materials by serial. Both run before the product is handled,
    // because its value is computed from the aligned figures.
    const bool lavCambiate = allinea(lavorazioni, lavorazioniNota, [](const TInfoLav& l) { return l.CodiceLav; });
    const bool matCambiate = allinea(materiali, materialiNota, [](const TInfoArt& a) { return a.Seriale; });
    // A changed cost changes the product made from it, even if the note says nothing about the
    // product's value.
    if (unProdotto && (lavCambiate || matCambiate)) prodotti[0].Cambiato = 1;
    if (!unProdotto) {
        allinea(prodotti, prodottiNota, [](const TInfoArt& a) { return a.CodiceArticolo; });
    } else if (prodotti[0].Cambiato && prodottiNota.size() == 1) {
        TInfoArt& p = prodotti[0];
        // The quantity given in the note comes first; the row's quantity stands in when there is
        // none.
        const double q = prodottiNota[0].Quantita != 0 ? prodottiNota[0].Quantita : qta;
        // Adds up the cost of the launch in extended precision. An operation of 10 at 3 and a
        // material of 4 at 5 make 30 + 20 = 50, which over a quantity of 10 gives a unit value of
        // 5. A material stored with quantity 0 counts with the row's quantity.
        long double totale = 0;
        for (const TInfoLav& l : lavorazioni) totale += (long double)l.Valore * l.Quantita;
        for (const TInfoArt& m : materiali) totale += (long double)m.Valore * (m.Quantita == 0 ? qta : m.Quantita);
        p.Quantita = q;
        // Without a quantity there is no unit value: the product keeps its own.
        if (q != 0) p.Valore = ArrotondaMetaPari(3, totale / q);
    }

    // The marks are read again from all three lists, so products changed by the note or by their
    // costs count as well.
    bool cambiato = false;
    for (const TInfoLav& l : lavorazioni) cambiato |= l.Cambiato != 0;
    for (const TInfoArt& m : materiali) cambiato |= m.Cambiato != 0;
    for (const TInfoArt& p : prodotti) cambiato |= p.Cambiato != 0;
    // Leaves before any hold is taken, so checking a launch that is already aligned does not get
    // in the way of a closing.
    if (!cambiato) return false;

    // Only the warehouses whose movements get a new price are held. Operations have no stock
    // movement and add none.
    QList<int> magazzini;
    for (const TInfoArt& m : materiali)
        if (m.Cambiato) magazzini << m.Magazzino.toInt();
    for (const TInfoArt& p : prodotti)
        if (p.Cambiato) magazzini << p.Magazzino.toInt();
    presa = presaMagazzini(db, magazzini);
    // Restarted once the hold is in place, so that the updates run in a transaction begun under
    // it. The statements that write are created after this point.
    tr->restart();
    plat::Statement upLav(&db, tr.get()), upMat(&db, tr.get()), upProd(&db, tr.get()), upSer(&db, tr.get()),
        upMov(&db, tr.get());
    upLav.setSql(QStringLiteral("UPDATE STOPRODUZLAV SET VALORE = :V WHERE CODICEPRODUZ = :C AND IDLANCIO = :L AND "
                                "CODICELAV = :K"));
    upMat.setSql(QStringLiteral("UPDATE STOPRODUZMATER SET VALORE = :V WHERE CODICEPRODUZ = :C AND IDLANCIO = :L AND "
                                "SERIALE = :K"));
    upProd.setSql(QStringLiteral("UPDATE RSTOPRODUZ SET VALORE_UNITARIO_DA_COMANDA = :V WHERE CODICEPRODUZ = :C AND "
                                 "IDLANCIOMATER = :L AND SERIALE = :K"));
    upSer.setSql(QStringLiteral("UPDATE SERIALI SET VALORE_INIZIALE = :V, VALORE_TMP = :V WHERE SERIALE = :K"));
    upMov.setSql(QStringLiteral("UPDATE MOVMAG SET PREZZO = :V WHERE ID = :ID"));
    // Each statement is prepared once and run for many elements, so all its parameters are bound
    // again at each call. A failure is reported with the text naming the element, followed by the
    // database's message.
    auto esegui = [&](plat::Statement& st, const ParametriSql& p, const QString& errore) {
        try {
            for (const auto& [n, v] : p) st.setParam(n, v);
            st.execute();
        } catch (const std::exception& e) {
            throw ErroreDocumento(errore + kCR + testoDb(e));
        }
    };
    auto lancioErr = [&](const QString& cosa, const QString& k) {
        return cosa + tra(k) + QStringLiteral(" nel lancio produzione %1:").arg(lancio);
    };
    // Writes the new price and then recalculates the article's progressives on the same
    // transaction. The element must already have been through movimento, which supplied its
    // movement, warehouse and opening.
    auto aggiornaMovimento = [&](const TInfoArt& a) {
        esegui(upMov, {{QStringLiteral("V"), a.Valore}, {QStringLiteral("ID"), a.IDMovMag.toLongLong()}},
               QStringLiteral("Errore interno durante l'aggiornamento del movimento ID ") + tra(a.IDMovMag) +
                   QLatin1Char(':'));
        // Confirms everything written so far and keeps the transaction usable for the
        // recalculation. If a later element fails, those confirmed here therefore stay changed.
        tr->commitRetaining();
        QString messaggio;
        if (!ModuloMagazzino->RicalcoloProgMagTr(a.Magazzino, a.IDApertura, QString(), oggi(), a.CodiceArticolo,
                                                 QString(), messaggio, *tr))
            throw ErroreDocumento(QStringLiteral("Impossibile ricalcolare i progressivi dell'articolo ") +
                                  tra(a.CodiceArticolo) + kCR + messaggio);
    };
    // Operations have no price or progressive to follow, so nothing is committed in this loop;
    // their updates are confirmed by the first movement below or by the final commit.
    for (const TInfoLav& l : lavorazioni)
        if (l.Cambiato)
            esegui(upLav, {{QStringLiteral("V"), l.Valore}, {QStringLiteral("C"), codice}, {QStringLiteral("L"), lancio},
                           {QStringLiteral("K"), l.CodiceLav}},
                   lancioErr(QStringLiteral("Errore interno durante l'aggiornamento della lavorazione "), l.CodiceLav));
    for (const TInfoArt& m : materiali) {
        if (!m.Cambiato) continue;
        esegui(upMat, {{QStringLiteral("V"), m.Valore}, {QStringLiteral("C"), codice}, {QStringLiteral("L"), lancio},
                       {QStringLiteral("K"), m.Seriale}},
               lancioErr(QStringLiteral("Errore interno durante l'aggiornamento della materia "), m.Seriale));
        // Called after the launch's row is updated, so that its commit stores the material's value
        // and the movement's price together.
        aggiornaMovimento(m);
    }
    for (const TInfoArt& p : prodotti) {
        if (!p.Cambiato) continue;
        esegui(upProd, {{QStringLiteral("V"), p.Valore}, {QStringLiteral("C"), codice}, {QStringLiteral("L"), lancio},
                        {QStringLiteral("K"), p.Seriale}},
               lancioErr(QStringLiteral("Errore interno durante l'aggiornamento della produzione prodotto "), p.Seriale));
        // The product's serial also carries the value, in both columns, so that a later push of
        // this serial as a material hands on the new figure. It precedes the movement for the same
        // reason as the row above: one commit covers all three.
        esegui(upSer, {{QStringLiteral("V"), p.Valore}, {QStringLiteral("K"), p.Seriale}},
               QStringLiteral("Errore interno durante l'aggiornamento del seriale ") + tra(p.Seriale) + QLatin1Char(':'));
        aggiornaMovimento(p);
    }
    // Still needed after the commits made along the way: it stores what the last recalculation
    // wrote on this transaction, and the operations when no movement followed them.
    tr->commit();
    return true;
}

} // namespace warf
