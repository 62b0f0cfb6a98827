// The swap of two serials between outgoing transport notes: the reserved
// serial (on the note's row) and the shipped one change places in the note
// rows, order movements, customer-order rows, portal scans and the serial
// registry, and the swap is logged.
#include <QDateTime>
#include <QFile>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The nine registry columns the two serials exchange.
const QStringList kColonneScambio{
    QStringLiteral("STATUS"),          QStringLiteral("PRESENTE"),           QStringLiteral("RIFIDORDWEB"),
    QStringLiteral("RIFNRIGAORDWEB"),  QStringLiteral("RIFIDORDIMPEGNO"),    QStringLiteral("RIFNRIGAORDIMPEGNO"),
    QStringLiteral("RIFLINEADOCUSCITA"), QStringLiteral("RIFIDDOCUSCITA"),   QStringLiteral("RIFNRIGADOCUSCITA"),
};

// Folds a database null and an empty text into one invalid QVariant, so that the swap can ask
// isNull() alone whether a reference exists. A numeric 0 or a text of blanks is not empty and
// passes through unchanged.
QVariant nullSeVuoto(const plat::Value& v)
{
    if (v.isNull()) return QVariant();
    if (v.v.typeId() == QMetaType::QString && v.v.toString().isEmpty()) return QVariant();
    return v.v;
}

// The same rule for values that are already QVariants, such as the parts tested by completo() and
// the article extension written to the log.
QVariant nullSeVuoto(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QVariant();
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return QVariant();
    return v;
}

// A customer-order reference through an order movement or an order row.
struct RifOrdine {
    // Only id and nRiga lead to a row to update; linea, data and numero are carried for the log.
    QVariant linea, data, numero, nRiga, id;
    // Both halves of the key are needed, because the update of RIGHEORDC filters on
    // CODICEDOCUMENTO and NRIGA together. With either one missing the order step is skipped.
    bool completo() const { return !nullSeVuoto(id).isNull() && !nullSeVuoto(nRiga).isNull(); }
};

// Where one of the two serials stands.
struct Lato {
    // What the lookups do not find stays an invalid variant, and the writing steps take that as
    // the sign to skip the table.
    QVariant idDDT, lineaDDT, dataDDT, numeroDDT, nRigaDDT;
    QVariant movOrd;
    RifOrdine ordine;
    QVariant inserimento;
    // Position i belongs to column i of kColonneScambio, both when it is filled from the query and
    // when it is bound to the update.
    std::vector<QVariant> registro;  // the nine exchanged values
};

// The statement with its values written in, as the statement files keep
// it: texts quoted, dates 'mm/dd/yyyy', time stamps 'mm/dd/yyyy hh:nn:ss'.
QString conValori(const QString& sql, const ParametriSql& parametri)
{
    // The text built here goes to a file only; the database gets the statement with bound
    // parameters.
    QString r = sql;
    // Longer names first, so that :ID does not eat into :IDDOC.
    ParametriSql ordinati = parametri;
    std::sort(ordinati.begin(), ordinati.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    // The type decides the form: an invalid value becomes a bare NULL, dates and texts are quoted,
    // and whatever is left, such as a number, is written as it prints.
    for (const auto& [nome, valore] : ordinati) {
        QString t;
        if (valore.isNull() || !valore.isValid())
            t = QStringLiteral("NULL");
        else if (valore.typeId() == QMetaType::QDateTime)
            t = QLatin1Char('\'') + valore.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) + QLatin1Char('\'');
        else if (valore.typeId() == QMetaType::QDate)
            t = QLatin1Char('\'') + valore.toDate().toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
        else if (valore.typeId() == QMetaType::QString)
            t = QLatin1Char('\'') + valore.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            t = valore.toString();
        // With SERIALE bound to the text A'1, ":SERIALE" becomes 'A''1' in the result, the inner
        // quote doubled as SQL requires. Each occurrence of the name is replaced.
        r.replace(QLatin1Char(':') + nome, t);
    }
    return r;
}

} // namespace

// Judges by a single row, the first by note ID and row number that holds the serial in the given
// warehouse. A note whose series has no linked warehouse counts as one of warehouse 1. When no row
// matches, the swap is allowed and the message stays empty.
bool TDataModuleLert::SwappingConsentito(const QString& seriale, const QString& magazzino, QString& messaggio)
{
    messaggio.clear();
    bool ok = false;
    const qint64 mag = magazzino.trimmed().toLongLong(&ok);
    if (!ok) return true;  // no note can be of a warehouse that is not a number
    plat::Database& db = Contesto()->IBDatabase1;
    // Read committed with record versions reads the latest committed state, and no-wait makes a
    // lock conflict fail at once instead of hanging the user's operation.
    auto tr = AvviaTransazione(db, {tpReadCommitted, tpRecVersion, tpNowait});
    plat::Statement s(&db, tr.get());
    ImpostaIstruzione(s, QStringLiteral("SELECT FIRST 1 COALESCE(D.SCARICATO, 0) FROM RIGHEDDT R JOIN DDT D ON D.ID = "
                                        "R.CODICEDOCUMENTO LEFT JOIN LINEE L ON L.NOME = D.LINEA WHERE R.SERIALE = :S "
                                        "AND COALESCE(L.MAGAZZINOCOLLEGATO, 1) = :MAG ORDER BY D.ID, R.NRIGA"),
                      {{QStringLiteral("S"), seriale}, {QStringLiteral("MAG"), mag}});
    s.execQuery();
    // SCARICATO holds the warehouse a note was moved into: any value but 0
    // is a moved note.
    const bool scaricato = !s.eof() && s.field(0).asInt64() != 0;
    // The result is already copied into a local, so the cursor and the transaction can end before
    // the answer is built.
    s.close();
    tr->forceEnd();
    if (!scaricato) return true;
    messaggio = QStringLiteral("Seriale ") + seriale + QStringLiteral(" associato ad un DDT già scaricato");
    return false;
}

// Compares as text the warehouses linked to the series of each serial's incoming document. A
// serial that is not found, or whose series has no warehouse, gives an empty text: two such
// serials agree, while one of them against a real warehouse does not.
bool TDataModuleLert::SwappingMagCorretto(const QString& serialeEvaso, const QString& serialePrenotato,
                                          QString& messaggio)
{
    messaggio.clear();
    plat::Database& db = Contesto()->IBDatabase1;
    auto tr = AvviaTransazione(db, {tpReadCommitted, tpRecVersion, tpNowait});
    plat::Statement s(&db, tr.get());
    s.setSql(QStringLiteral("SELECT L.MAGAZZINOCOLLEGATO FROM ANASERMAG A JOIN LINEE L ON L.NOME = A.RIFLINEADOCINGRESSO "
                            "WHERE A.CODICEBARCODE = :S"));
    // Both lookups share the one statement, so the cursor has to be closed before the lambda
    // returns and the next serial is bound.
    auto magazzino = [&](const QString& ser) {
        s.setParam(QStringLiteral("S"), ser);
        s.execQuery();
        const QString r = s.eof() || s.field(0).isNull() ? QString() : s.field(0).asString();
        s.close();
        return r;
    };
    const QString magE = magazzino(serialeEvaso), magP = magazzino(serialePrenotato);
    tr->forceEnd();
    if (magE == magP) return true;
    messaggio = QStringLiteral("Il seriale evaso ") + serialeEvaso + QStringLiteral(" fa riferimento al ") +
                QStringLiteral("magazzino ") + magE + QStringLiteral(", mentre il seriale prenotato ") + serialePrenotato +
                QStringLiteral(" fa riferimento al magazzino ") + magP;
    return false;
}

// Reads where both serials stand before it writes anything, since the first update would already
// change what the later lookups find. The writes go through tr, except the note's own row, which
// goes through the main transaction. Returns true only after both have committed; each false
// return follows a dialog. A failing read query is not caught here and reaches the caller as an
// exception.
bool TDataModuleLert::SwapSerialiDDT(const QString& idDDT, const QString& serialePrenotato, const QString& serialeEvaso)
{
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    bool ok = false;
    const qint64 idNota = idDDT.trimmed().toLongLong(&ok);
    if (!ok) {
        plat::messageDlg(QStringLiteral("L'ID del DDT \"%1\" non è un numero intero").arg(idDDT), plat::MsgType::Error,
                         plat::mbOK);
        return false;
    }
    const QString& P = serialePrenotato;
    const QString& E = serialeEvaso;
    // A serial exchanged with itself, or with no serial, would only log.
    if (P.trimmed().isEmpty() || E.trimmed().isEmpty() || P == E) {
        plat::messageDlg(QStringLiteral("Indicare due seriali diversi per lo swap"), plat::MsgType::Error, plat::mbOK);
        return false;
    }
    auto tr = AvviaTransazione(db, {tpReadCommitted, tpRecVersion, tpNowait});
    // Declared after tr and therefore destroyed before it, while the transaction it was given
    // still exists.
    FineTransazione fine{*tr};
    plat::Statement s(&db, tr.get());
    // Leaves the shared statement open on its first row and tells whether there is one. The caller
    // copies the fields it needs and must close s before the next lookup.
    auto leggi = [&](const QString& sql, const ParametriSql& par) {
        ImpostaIstruzione(s, sql, par);
        s.execQuery();
        return !s.eof();
    };
    const QString colonne = kColonneScambio.join(QStringLiteral(", "));
    // Article and extension are fields 0 and 1, so the exchanged columns start at 2: STATUS is
    // field 2 and the ninth, RIFNRIGADOCUSCITA, is field 10. Changing the select list means
    // changing this offset.
    auto registro = [&](Lato& lato, const QString& ser, QString* articolo, QString* estensione) {
        // Sized before the query, so that indexing holds even when the serial has no registry row;
        // its nine values are then nulls.
        lato.registro.assign(kColonneScambio.size(), QVariant());
        if (leggi(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, ") + colonne +
                      QStringLiteral(" FROM ANASERMAG WHERE CODICEBARCODE = :S"),
                  {{QStringLiteral("S"), ser}})) {
            if (articolo) *articolo = s.field(0).asString();
            if (estensione) *estensione = s.field(1).asString();
            for (int i = 0; i < kColonneScambio.size(); ++i) lato.registro[size_t(i)] = nullSeVuoto(s.field(i + 2));
        }
        s.close();
    };

    // 1. P's registry row.
    Lato p, e;
    // Taken from the reserved serial only, because the log has one article for the whole swap; the
    // call for the other serial passes null pointers.
    QString articolo, estensione;
    registro(p, P, &articolo, &estensione);

    // 2. The note's row holding P, its order movement and the warehouse.
    const QString movimentoOrdine = QStringLiteral("M.RIFLINEADOC, M.RIFDATADOC, M.RIFNUMDOC, M.RIFNRIGADOC, M.RIFIDDOC");
    // The five reference columns must stand together and in this order in each query; da is the
    // index of the first. It is 5 in the lookup of P's note row, 6 in that of E, where D.ID comes
    // first, 1 after M.ID and 0 for the customer-order row. A movement missing from the left join
    // gives five nulls.
    auto rifDaMovimento = [&](RifOrdine& r, int da) {
        r.linea = nullSeVuoto(s.field(da));
        r.data = nullSeVuoto(s.field(da + 1));
        r.numero = nullSeVuoto(s.field(da + 2));
        r.nRiga = nullSeVuoto(s.field(da + 3));
        r.id = nullSeVuoto(s.field(da + 4));
    };
    // The value kept when the note's row is not found, equal to the default in the query below.
    // All lookups from step 3 to step 5 are confined to this warehouse.
    qint64 magazzino = 1;
    if (leggi(QStringLiteral("SELECT FIRST 1 D.LINEA, D.DATADOCUMENTO, D.NDOCUMENTO, R.NRIGA, R.RIFMOVORD, ") +
                  movimentoOrdine +
                  QStringLiteral(", COALESCE(L.MAGAZZINOCOLLEGATO, 1) FROM DDT D JOIN RIGHEDDT R ON R.CODICEDOCUMENTO "
                                 "= D.ID LEFT JOIN MOVORD M ON M.ID = R.RIFMOVORD LEFT JOIN LINEE L ON L.NOME = D.LINEA "
                                 "WHERE D.ID = :ID AND R.SERIALE = :S ORDER BY R.NRIGA"),
              {{QStringLiteral("ID"), idNota}, {QStringLiteral("S"), P}})) {
        // Reached only when the note really has a row with P; otherwise p stays empty and the
        // steps that need its keys are skipped. If P stands on several rows of the note, the
        // lowest row number is taken.
        p.idDDT = idNota;
        p.lineaDDT = nullSeVuoto(s.field(0));
        p.dataDDT = nullSeVuoto(s.field(1));
        p.numeroDDT = nullSeVuoto(s.field(2));
        p.nRigaDDT = nullSeVuoto(s.field(3));
        p.movOrd = nullSeVuoto(s.field(4));
        rifDaMovimento(p.ordine, 5);
        // Five note fields and five movement fields come first, so the warehouse is at index 5 + 5
        // = 10.
        magazzino = s.field(10).asInt64();
    }
    s.close();

    // 3. P's portal insertion.
    if (leggi(QStringLiteral("SELECT FIRST 1 I.IDINSERIMENTO FROM P_STOINSCAR I JOIN P_ORDINI O ON O.IDSESSIONE = "
                             "I.IDSESSIONE WHERE I.CODICEBARCODE = :S AND I.STATUS = 1 AND O.STATUS = 'AUTORIZZATO' "
                             "AND O.MAGAZZINO = :MAG ORDER BY I.IDINSERIMENTO"),
              {{QStringLiteral("S"), P}, {QStringLiteral("MAG"), magazzino}}))
        p.inserimento = nullSeVuoto(s.field(0));
    s.close();

    // 4. Where E is: a note row of the warehouse (not a picking list), else
    // an order movement, else a customer-order row.
    if (leggi(QStringLiteral("SELECT FIRST 1 D.ID, D.LINEA, D.DATADOCUMENTO, D.NDOCUMENTO, R.NRIGA, R.RIFMOVORD, ") +
                  movimentoOrdine +
                  QStringLiteral(" FROM RIGHEDDT R JOIN DDT D ON D.ID = R.CODICEDOCUMENTO JOIN LINEE L ON L.NOME = "
                                 "D.LINEA LEFT JOIN MOVORD M ON M.ID = R.RIFMOVORD WHERE R.SERIALE = :S AND "
                                 "L.MAGAZZINOCOLLEGATO = :MAG AND L.NOME NOT CONTAINING 'LISTA' ORDER BY D.ID, R.NRIGA"),
              {{QStringLiteral("S"), E}, {QStringLiteral("MAG"), magazzino}})) {
        // Unlike P's, the note of E is not known beforehand, so its ID comes from the query and
        // later serves as the key of the update.
        e.idDDT = nullSeVuoto(s.field(0));
        e.lineaDDT = nullSeVuoto(s.field(1));
        e.dataDDT = nullSeVuoto(s.field(2));
        e.numeroDDT = nullSeVuoto(s.field(3));
        e.nRigaDDT = nullSeVuoto(s.field(4));
        e.movOrd = nullSeVuoto(s.field(5));
        rifDaMovimento(e.ordine, 6);
        s.close();
    } else {
        // The miss has to be closed too, because the next query runs on the same statement.
        s.close();
        if (leggi(QStringLiteral("SELECT FIRST 1 M.ID, ") + movimentoOrdine +
                      QStringLiteral(" FROM MOVORD M WHERE M.NUMEROSERIALE = :S AND M.MAGAZZINO = :MAG ORDER BY M.ID"),
                  {{QStringLiteral("S"), E}, {QStringLiteral("MAG"), magazzino}})) {
            // Found only as an order movement, E has no note row: idDDT and nRigaDDT stay null and
            // the note step for it is skipped, while the order row is still reached through the
            // movement's reference.
            e.movOrd = nullSeVuoto(s.field(0));
            rifDaMovimento(e.ordine, 1);
            s.close();
        } else {
            s.close();
            if (leggi(QStringLiteral("SELECT FIRST 1 O.LINEA, O.DATADOCUMENTO, O.NDOCUMENTO, R.NRIGA, O.ID FROM "
                                     "RIGHEORDC R JOIN ORDC O ON O.ID = R.CODICEDOCUMENTO JOIN LINEE L ON L.NOME = "
                                     "O.LINEA WHERE R.SERIALE = :S AND L.MAGAZZINOCOLLEGATO = :MAG ORDER BY O.ID, R.NRIGA"),
                      {{QStringLiteral("S"), E}, {QStringLiteral("MAG"), magazzino}}))
                rifDaMovimento(e.ordine, 0);
            // In this last case the movement ID stays null as well, so of note, movement and order
            // only the customer-order row receives P. If this lookup finds nothing either, none of
            // the three is touched.
            s.close();
        }
    }

    // 5. E's portal insertion, other than P's.
    if (leggi(QStringLiteral("SELECT FIRST 1 I.IDINSERIMENTO FROM P_STOINSCAR I JOIN P_ORDINI O ON O.IDSESSIONE = "
                             "I.IDSESSIONE WHERE I.CODICEBARCODE = :S AND I.STATUS = 1 AND O.STATUS IN ('CONFERMA AGE', "
                             "'AUTORIZZATO') AND O.MAGAZZINO = :MAG AND I.IDINSERIMENTO IS DISTINCT FROM :ESCLUSO "
                             "ORDER BY I.IDINSERIMENTO"),
              {{QStringLiteral("S"), E}, {QStringLiteral("MAG"), magazzino}, {QStringLiteral("ESCLUSO"), p.inserimento}}))
        e.inserimento = nullSeVuoto(s.field(0));
    // When P has no insertion, ESCLUSO is null. IS DISTINCT FROM then still accepts an insertion
    // with an ID, where a plain <> would compare with null and reject every row.
    s.close();

    // 6. E's registry row.
    registro(e, E, nullptr, nullptr);

    // 7. The statement folders.
    const bool suFile = ValoreTabX(QStringLiteral("StoFileSwap"), false).trimmed() == QLatin1String("1");
    QString cartellaRiga;
    // The folders are made before the first write, so that a failure here returns with the
    // database untouched.
    if (suFile) {
        // For a note of series DDT, number 15, dated 2 March 2024 and row 3, the name before
        // escaping is "DDT 15 02 03 2024", with a subfolder "3" for the row.
        const QDate data = p.dataDDT.toDate();
        const QString nota = p.lineaDDT.toString() + QLatin1Char(' ') + p.numeroDDT.toString() + QLatin1Char(' ') +
                             data.toString(QStringLiteral("dd MM yyyy"));
        cartellaRiga = plat::joinPath(plat::joinPath(plat::joinPath(ctx->CaricaParametro(QStringLiteral("Directory bin")),
                                                                    QStringLiteral("StoSwap")),
                                                     TDataModuleWarf::EscapeNomeFile(nota)),
                                      TDataModuleWarf::EscapeNomeFile(p.nRigaDDT.toString()));
        // These names are the prefixes of the file names given to passo below, and QFile does not
        // create missing folders. "Evaso" receives the statements that put E in P's place,
        // "Prenotato" those that put P in E's.
        for (const char* sotto : {"Evaso", "Prenotato"}) {
            const QString c = plat::joinPath(cartellaRiga, QString::fromLatin1(sotto));
            if (!plat::makeFolder(c)) {
                plat::messageDlg(QStringLiteral("Impossibile creare la cartella ") + c, plat::MsgType::Error, plat::mbOK);
                return false;
            }
        }
    }

    // The writing steps. Each runs while every earlier one succeeded.
    bool riuscito = true;
    // The transaction is a parameter because the note's row is written on another one than the
    // rest. The statement runs first and its file is written after it; a file that cannot be
    // written counts as a failed step, so the database changes are rolled back with it.
    auto passo = [&](plat::Transaction& t, const QString& sql, const ParametriSql& par, const QString& file,
                     const QString& errore, bool conMessaggioDb) {
        // After a failure the remaining calls do nothing, which lets the steps below follow each
        // other without checks and leaves a single error dialog.
        if (!riuscito) return;
        try {
            plat::Statement w(&db, &t);
            ImpostaIstruzione(w, sql, par);
            w.execute();
        } catch (const std::exception& x) {
            riuscito = false;
            // Records the failed statement with its parameters before the dialog, which for most
            // steps shows only the general text.
            SalvaErroreSql(sql, par);
            QString testo = errore;
            if (conMessaggioDb) {
                const auto* d = dynamic_cast<const plat::DbError*>(&x);
                testo += QLatin1Char('\r') + (d ? d->text() : QString::fromUtf8(x.what()));
            }
            plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK);
            return;
        }
        // Only statements that were executed get a file. The rollback further down covers the
        // database alone: files written by earlier steps stay on disk.
        if (!suFile) return;
        QFile f(plat::joinPath(cartellaRiga, file));
        const QByteArray testo = conValori(sql, par).toUtf8();
        // Truncate replaces the file of an earlier swap on the same note row. The sizes compared
        // are bytes of the UTF-8 text, so a partial write is caught too.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(testo) != testo.size()) {
            riuscito = false;
            plat::messageDlg(errore + QStringLiteral("\rImpossibile scrivere il file ") + f.fileName(),
                             plat::MsgType::Error, plat::mbOK);
        }
    };
    const QString aggiornaRigaOrdine = QStringLiteral("UPDATE RIGHEORDC SET SERIALE = :SERIALE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA");
    const QString aggiornaRigaDDT = QStringLiteral("UPDATE RIGHEDDT SET SERIALE = :SERIALE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA");
    const QString aggiornaMovOrd = QStringLiteral("UPDATE MOVORD SET NUMEROSERIALE = :SERIALE WHERE ID = :ID");
    const QString aggiornaPortale = QStringLiteral("UPDATE P_STOINSCAR SET CODICEBARCODE = :SERIALE WHERE IDINSERIMENTO = :ID");
    QStringList assegnazioni;
    // Gives "STATUS = :STATUS, PRESENTE = :PRESENTE" and so on. The parameters carry the names of
    // the columns, which is what lets parRegistro bind them from the same list.
    for (const QString& c : kColonneScambio) assegnazioni << c + QStringLiteral(" = :") + c;
    const QString aggiornaRegistro = QStringLiteral("UPDATE ANASERMAG SET ") + assegnazioni.join(QStringLiteral(", ")) +
                                     QStringLiteral(" WHERE CODICEBARCODE = :SERIALE");
    // Pairs the values of one side with the serial whose row receives them: parRegistro(p, E)
    // writes P's old values into E's row.
    auto parRegistro = [&](const Lato& da, const QString& ser) {
        ParametriSql par;
        for (int i = 0; i < kColonneScambio.size(); ++i) par.push_back({kColonneScambio[i], da.registro[size_t(i)]});
        par.push_back({QStringLiteral("SERIALE"), ser});
        return par;
    };
    const QString swapPE = QStringLiteral(" del seriale prenotato con quello evaso");
    const QString swapEP = QStringLiteral(" del seriale evaso con quello prenotato");

    // 8. The log.
    {
        // The log row is written on the same transaction as the swap's other writes, so it is
        // committed or rolled back together with them.
        ParametriSql par{{QStringLiteral("ID"), ctx->ValoreGeneratore(QStringLiteral("IDLOGSWAPCOUNTER")).toLongLong()},
                         {QStringLiteral("DATAORA"), QDateTime::currentDateTime()},
                         {QStringLiteral("OPERATORE"), ctx->GetNumUser()},
                         {QStringLiteral("CODICEARTICOLO"), articolo},
                         {QStringLiteral("ESTENSIONEARTICOLO"), nullSeVuoto(QVariant(estensione))},
                         {QStringLiteral("CODICESERIALEPRENOTATO"), P},
                         {QStringLiteral("CODICESERIALEEVASO"), E}};
        // The prefix makes two sets of the same ten columns, such as PLINEADDT and ELINEADDT. With
        // the seven common ones the row has 7 + 2 * 10 = 27 columns, and what was not found is
        // logged as null.
        for (const auto& [l, lato] : {std::pair<QString, const Lato*>{QStringLiteral("P"), &p}, {QStringLiteral("E"), &e}}) {
            par.push_back({l + QStringLiteral("LINEADDT"), lato->lineaDDT});
            par.push_back({l + QStringLiteral("DATADDT"), lato->dataDDT});
            par.push_back({l + QStringLiteral("NUMERODDT"), lato->numeroDDT});
            par.push_back({l + QStringLiteral("NRIGADDT"), lato->nRigaDDT});
            par.push_back({l + QStringLiteral("RIFMOVORD"), lato->movOrd});
            par.push_back({l + QStringLiteral("LINEAORD"), lato->ordine.linea});
            par.push_back({l + QStringLiteral("DATAORD"), lato->ordine.data});
            par.push_back({l + QStringLiteral("NUMEROORD"), lato->ordine.numero});
            par.push_back({l + QStringLiteral("NRIGAORD"), lato->ordine.nRiga});
            par.push_back({l + QStringLiteral("IDINSP_STOINSCAR"), lato->inserimento});
        }
        // Column names and placeholders come from the same list in the same order, so a column
        // added to par needs no other change.
        QStringList nomi, valori;
        for (const auto& [n, v] : par) {
            nomi << n;
            valori << QLatin1Char(':') + n;
        }
        passo(*tr, QStringLiteral("INSERT INTO LOGSWAP (%1) VALUES (%2)").arg(nomi.join(QStringLiteral(", ")), valori.join(QStringLiteral(", "))),
              par, QStringLiteral("LOGSWAP.SQL"),
              QStringLiteral("Errore interno durante la storicizzazione dello swap seriali"), false);
    }
    // 9, 11, 12: E where P was (the note's own row, step 10, comes last).
    if (p.ordine.completo())
        passo(*tr, aggiornaRigaOrdine,
              {{QStringLiteral("SERIALE"), E}, {QStringLiteral("ID"), p.ordine.id}, {QStringLiteral("NRIGA"), p.ordine.nRiga}},
              QStringLiteral("Evaso/RIGHEORDC.SQL"), QStringLiteral("Errore interno durante lo swap nell'ordine") + swapPE, false);
    // Without a movement there is nothing to update; P's order row above was reachable only
    // through this movement.
    if (!p.movOrd.isNull())
        passo(*tr, aggiornaMovOrd, {{QStringLiteral("SERIALE"), E}, {QStringLiteral("ID"), p.movOrd}},
              QStringLiteral("Evaso/MOVORD.SQL"),
              QStringLiteral("Errore interno durante lo swap nel movimento ordine") + swapPE, false);
    if (!p.inserimento.isNull())
        passo(*tr, aggiornaPortale, {{QStringLiteral("SERIALE"), E}, {QStringLiteral("ID"), p.inserimento}},
              QStringLiteral("Evaso/P_STOINSCAR.SQL"), QStringLiteral("Errore interno durante lo swap nel portale") + swapPE,
              false);
    // 13-16: P where E was.
    if (e.ordine.completo())
        passo(*tr, aggiornaRigaOrdine,
              {{QStringLiteral("SERIALE"), P}, {QStringLiteral("ID"), e.ordine.id}, {QStringLiteral("NRIGA"), e.ordine.nRiga}},
              QStringLiteral("Prenotato/RIGHEORDC.SQL"), QStringLiteral("Errore interno durante lo swap nell'ordine") + swapEP,
              false);
    // E's note row needs both the note and the row number; they are filled only when the first
    // lookup of step 4 succeeded.
    if (!e.idDDT.isNull() && !e.nRigaDDT.isNull())
        passo(*tr, aggiornaRigaDDT,
              {{QStringLiteral("SERIALE"), P}, {QStringLiteral("ID"), e.idDDT}, {QStringLiteral("NRIGA"), e.nRigaDDT}},
              QStringLiteral("Prenotato/RIGHEDDT.SQL"), QStringLiteral("Errore interno durante lo swap nel DDT") + swapEP,
              false);
    if (!e.movOrd.isNull())
        passo(*tr, aggiornaMovOrd, {{QStringLiteral("SERIALE"), P}, {QStringLiteral("ID"), e.movOrd}},
              QStringLiteral("Prenotato/MOVORD.SQL"),
              QStringLiteral("Errore interno durante lo swap nel movimento ordine") + swapEP, false);
    // This insertion is never the one updated for P, because its lookup excluded P's ID; otherwise
    // this step would put P back where E has just been written.
    if (!e.inserimento.isNull())
        passo(*tr, aggiornaPortale, {{QStringLiteral("SERIALE"), P}, {QStringLiteral("ID"), e.inserimento}},
              QStringLiteral("Prenotato/P_STOINSCAR.SQL"),
              QStringLiteral("Errore interno durante lo swap nel portale") + swapEP, false);
    // 17, 18: the registry rows exchange their values.
    passo(*tr, aggiornaRegistro, parRegistro(p, E), QStringLiteral("Evaso/ANASERMAG.SQL"),
          QStringLiteral("Errore interno durante lo swap nel seriale evaso con i dati del seriale prenotato"), false);
    // E's row already holds P's values at this point, yet the exchange is right because e.registro
    // was read before any update. Reading the rows again here would copy P's own values back.
    passo(*tr, aggiornaRegistro, parRegistro(e, P), QStringLiteral("Prenotato/ANASERMAG.SQL"),
          QStringLiteral("Errore interno durante lo swap nel seriale prenotato con i dati del seriale evaso"), false);
    // 10: the note's row, on the main transaction (the caller may hold it
    // there), written last so that nothing else is left pending after it.
    plat::Transaction& principale = ctx->IBTransaction1;
    // Joins the transaction the caller may already have open. The commit or rollback at the end
    // therefore also covers whatever the caller had pending on it.
    principale.startIfNeeded();
    if (!p.nRigaDDT.isNull())
        passo(principale, aggiornaRigaDDT,
              {{QStringLiteral("SERIALE"), E}, {QStringLiteral("ID"), idNota}, {QStringLiteral("NRIGA"), p.nRigaDDT}},
              QStringLiteral("Evaso/RIGHEDDT.SQL"), QStringLiteral("Errore interno durante lo swap nel DDT") + swapPE, true);

    // Undoes both transactions. The main one is rolled back retaining, so that it stays open for
    // its other users, and a failure there is swallowed because the user has already been told of
    // the error or is about to be.
    auto annullaTutto = [&]() {
        try {
            if (tr->inTransaction()) tr->rollback();
        } catch (const std::exception&) {
            // When even the rollback fails, the transaction is ended by force rather than left
            // open.
            tr->forceEnd();
        }
        try {
            if (principale.inTransaction()) principale.rollbackRetaining();
        } catch (const std::exception&) {
        }
    };
    if (!riuscito) {
        annullaTutto();
        return false;
    }
    // The swap's own writes first: when they cannot be committed the note's
    // row is rolled back with them and nothing changed.
    try {
        tr->commit();
    } catch (const std::exception& x) {
        annullaTutto();
        const auto* d = dynamic_cast<const plat::DbError*>(&x);
        plat::messageDlg(QStringLiteral("Errore interno durante la conferma dello swap seriali: nessuna modifica "
                                        "memorizzata") + QLatin1Char('\r') + (d ? d->text() : QString::fromUtf8(x.what())),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    try {
        // From here the other changes are permanent and can no longer be taken back, so a failure
        // leaves only the note's row behind. The message therefore names row, note and both
        // serials for the correction by hand.
        principale.commitRetaining();
    } catch (const std::exception& x) {
        try {
            // Drops the pending update of the note's row, so that a later commit on the main
            // transaction does not store it after the user was told to correct it.
            principale.rollbackRetaining();
        } catch (const std::exception&) {
        }
        const auto* d = dynamic_cast<const plat::DbError*>(&x);
        plat::messageDlg(QStringLiteral("Swap seriali incompleto: il registro seriali, gli ordini, i movimenti ordine, il "
                                        "portale e il log dello swap sono stati memorizzati con il seriale evaso ") + E +
                             QStringLiteral(", ma la riga n° ") + p.nRigaDDT.toString() + QStringLiteral(" del DDT ") +
                             p.lineaDDT.toString() + QLatin1Char(' ') + p.numeroDDT.toString() +
                             QStringLiteral(" riporta ancora il seriale prenotato ") + P +
                             QStringLiteral(": correggerla a mano") + QLatin1Char('\r') +
                             (d ? d->text() : QString::fromUtf8(x.what())),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    return true;
}

} // namespace warf
