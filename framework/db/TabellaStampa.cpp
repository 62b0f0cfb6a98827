#include "framework/db/TabellaStampa.h"

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ApriQueryTool.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

const QString kErroreCreazione = QStringLiteral("Errore interno durante la creazione della tabella di appoggio per la stampa");
const QString kErroreEliminazione =
    QStringLiteral("Errore interno durante l'eliminazione della tabella di appoggio per la stampa");

// Undoes a failed write keeping the transaction; a failure of the undo
// itself leaves nothing more to do.
void annullaRitenendo(plat::Transaction& tr)
{
    try {
        tr.rollbackRetaining();
    } catch (const std::exception&) {
    }
}

} // namespace

QString TipoColonnaTabellaStampa(const plat::FieldDef& d)
{
    using plat::FieldType;
    switch (d.type) {
    case FieldType::Text:
    case FieldType::FixedText:
        // A computed text may declare no length: it still needs room.
        return QStringLiteral("VARCHAR (%1)").arg(d.size > 0 ? d.size : 255);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: return QStringLiteral("INTEGER");
    case FieldType::BigInt: return QStringLiteral("BIGINT");
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Numeric: return QStringLiteral("DECIMAL (18,6)");
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::Timestamp: return QStringLiteral("TIMESTAMP");
    case FieldType::Memo:
    case FieldType::Blob: return QStringLiteral("BLOB");
    default: return QStringLiteral("VARCHAR (255)");
    }
}

QString NomeTabellaStampaUtente(plat::Database& db, plat::Transaction& tr, int utente)
{
    return QStringLiteral("TMP_ST_USER%1_%2").arg(utente).arg(ProssimoValoreGeneratore(db, tr, QStringLiteral("KWELCOUNTER")));
}

void StampaConTabellaDiLavoro(plat::Query& q, plat::Database& dbRef, plat::Transaction& trRef, TTabXForm* ctx,
                              QWidget* owner, QString* nomeTabella)
{
    if (nomeTabella) nomeTabella->clear();
    if (!q.active()) {
        avviso(QStringLiteral("Eseguire prima un'interrogazione"));
        return;
    }
    if (q.isEmpty()) {
        avviso(QStringLiteral("Attenzione: l'interrogazione effettuata non ha prodotto risultati"));
        return;
    }
    plat::Database* db = &dbRef;
    plat::Transaction* tr = &trRef;
    QString tabella;
    QString creazione;
    try {
        tabella = NomeTabellaStampaUtente(*db, *tr, ctx->NumUtente);
        QStringList colonne;
        for (int i = 0; i < q.fieldCount(); ++i)
            colonne << QLatin1Char('"') + q.fieldDef(i).name + QStringLiteral("\" ") + TipoColonnaTabellaStampa(q.fieldDef(i));
        creazione = QStringLiteral("CREATE TABLE ") + tabella + QStringLiteral(" (") + colonne.join(QStringLiteral(", ")) +
                    QStringLiteral(")");
        plat::Statement st(db, tr);
        st.setSql(creazione);
        st.execute();
        tr->commitRetaining();
        if (nomeTabella) *nomeTabella = tabella;
    } catch (const std::exception&) {
        SalvaErroreSql(creazione);
        annullaRitenendo(*tr);
        errore(kErroreCreazione);
        return;
    }

    bool copiata = true;
    {
        QStringList segni;
        for (int i = 0; i < q.fieldCount(); ++i) segni << QStringLiteral(":P%1").arg(i);
        const QString ins =
            QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" VALUES(") + segni.join(QLatin1Char(',')) + QStringLiteral(")");
        plat::Statement st(db, tr);
        ParametriSql valori;
        q.disableControls();
        try {
            st.setSql(ins);
            st.prepare();
            for (q.first(); !q.eof(); q.next()) {
                valori.clear();
                for (int i = 0; i < q.fieldCount(); ++i) {
                    plat::Field* f = q.field(i);
                    valori.push_back({QStringLiteral("P%1").arg(i), f->isNull() ? QVariant() : f->value()});
                    st.setParam(QStringLiteral("P%1").arg(i), valori.back().second);
                }
                st.execute();
            }
            tr->commitRetaining();
        } catch (const std::exception&) {
            copiata = false;
            SalvaErroreSql(ins, valori);
            annullaRitenendo(*tr);
            errore(kErroreCreazione);
        }
        try {
            q.first();
        } catch (const std::exception&) {
        }
        q.enableControls();
    }

    if (copiata) {
        const TApriQueryTool& apri = ApriQueryTool();
        if (!apri) {
            plat::messageDlg(TestoQueryToolNonDisponibile(), plat::MsgType::Information, plat::mbOK, 0, owner);
        } else {
            try {
                plat::Table t(db, tr);
                t.setTableName(tabella);
                t.open();
                TRichiestaQueryUtente r;
                r.Tabella = &t;
                r.Database = db;
                r.ConUtente = true;
                r.DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
                r.DirectoryLavoro = ctx->GetV(QStringLiteral("DirectoryLavoro"));
                r.Ditta = ctx->Ditta;
                r.Utente = ctx->NumUtente;
                r.EseguiSubito = true;
                apri(r);
                t.close();
            } catch (const std::exception& e) {
                errore(QString::fromUtf8(e.what()));
            }
        }
    }

    const QString drop = QStringLiteral("DROP TABLE ") + tabella;
    try {
        plat::Statement st(db, tr);
        st.setSql(drop);
        st.execute();
        tr->commitRetaining();
    } catch (const std::exception&) {
        SalvaErroreSql(drop);
        annullaRitenendo(*tr);
        errore(kErroreEliminazione);
    }
}

} // namespace warf
