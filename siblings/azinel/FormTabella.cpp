// The search library's table window: ShowZynFormY shows, in a grid, the
// rows of a request's table that its filter lets through, modally, until it
// is closed (see framework/search/InterfacciaAzinel.h). Every call is
// recorded, "ShowZynFormY|user|window|request" a line, for the callers'
// tests (AzinelChiamate, AzinelAzzera).
//
// Only names that are plain identifiers enter the statement, and the
// filter's values are bound: a Query filter is taken only as a list of
// values or as the plain sub-select the module's windows write,
// "SELECT col FROM table [WHERE col = ´value´ [AND ...]]"; any other text,
// and a raw condition, shows nothing.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <string>

#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/search/InterfacciaAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "siblings/azinel/ContestoAzinel.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

using namespace warf;

std::string chiamate;

// A value of the filter: between "´" a text, else an integer.
const QString kValore = QStringLiteral("(?:´([^´]*)´|(-?\\d{1,18}))");
const QString kNome = QStringLiteral("([A-Za-z][A-Za-z0-9_$]{0,62})");

QVariant valore(const QRegularExpressionMatch& m, int testo, int numero)
{
    if (m.capturedStart(testo) >= 0) return m.captured(testo);
    return m.captured(numero).toLongLong();
}

// The statement of the request: its visible fields (all when none), the
// rows of its filter. False, with the reason, for a request it refuses.
struct Istruzione {
    QString sql;
    ParametriSql parametri;
    std::vector<std::pair<QString, QString>> campi; // name, caption
};

bool filtroIn(const QString& campo, const QString& query, Istruzione& ist, QString& motivo)
{
    auto parametro = [&ist](const QVariant& v) {
        const QString n = QStringLiteral("F%1").arg(ist.parametri.size() + 1);
        ist.parametri.push_back({n, v});
        return QLatin1Char(':') + n;
    };
    // A list of values.
    static const QRegularExpression lista(QStringLiteral("^\\s*%1(\\s*,\\s*%1)*\\s*$").arg(kValore));
    if (lista.match(query).hasMatch()) {
        static const QRegularExpression voce(kValore);
        QStringList segni;
        for (auto it = voce.globalMatch(query); it.hasNext();) segni << parametro(valore(it.next(), 1, 2));
        ist.sql += QStringLiteral(" WHERE ") + campo + QStringLiteral(" IN (") + segni.join(QStringLiteral(", ")) +
                   QLatin1Char(')');
        return true;
    }
    static const QRegularExpression select(
        QStringLiteral("^\\s*SELECT\\s+%1\\s+FROM\\s+%1(?:\\s+WHERE\\s+(.*?))?\\s*$").arg(kNome),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = select.match(query);
    if (!m.hasMatch()) {
        motivo = QStringLiteral("filtro non ammesso: ") + query;
        return false;
    }
    QString sotto = QStringLiteral("SELECT ") + m.captured(1) + QStringLiteral(" FROM ") + m.captured(2);
    const QString condizioni = m.captured(3);
    if (!condizioni.isEmpty()) {
        static const QRegularExpression condizione(
            QStringLiteral("%1\\s*=\\s*%2(?:\\s+AND\\s+|$)").arg(kNome, kValore), QRegularExpression::CaseInsensitiveOption);
        QStringList termini;
        qsizetype da = 0;
        while (da < condizioni.size()) {
            const QRegularExpressionMatch c = condizione.match(condizioni, da, QRegularExpression::NormalMatch,
                                                               QRegularExpression::AnchorAtOffsetMatchOption);
            if (!c.hasMatch() || c.capturedLength() == 0) {
                motivo = QStringLiteral("filtro non ammesso: ") + query;
                return false;
            }
            termini << c.captured(1) + QStringLiteral(" = ") + parametro(valore(c, 2, 3));
            da = c.capturedEnd();
        }
        sotto += QStringLiteral(" WHERE ") + termini.join(QStringLiteral(" AND "));
    }
    ist.sql += QStringLiteral(" WHERE ") + campo + QStringLiteral(" IN (") + sotto + QLatin1Char(')');
    return true;
}

bool istruzione(const QDomElement& radice, Istruzione& ist, QString& motivo)
{
    const QString tabella = TestoFiglio(radice, QStringLiteral("NomeTabella")).trimmed();
    if (!isPlainIdentifier(tabella)) {
        motivo = QStringLiteral("tabella non valida: ") + tabella;
        return false;
    }
    QStringList colonne;
    const QDomElement visibili = radice.firstChildElement(QStringLiteral("CampiVisibili"));
    for (QDomElement c = visibili.firstChildElement(QStringLiteral("Campo")); !c.isNull();
         c = c.nextSiblingElement(QStringLiteral("Campo"))) {
        const QString nome = TestoFiglio(c, QStringLiteral("Nome")).trimmed();
        if (!isPlainIdentifier(nome)) {
            motivo = QStringLiteral("campo non valido: ") + nome;
            return false;
        }
        QString etichetta = TestoFiglio(c, QStringLiteral("Etichetta")).trimmed();
        ist.campi.push_back({nome.toUpper(), etichetta.isEmpty() ? nome : etichetta});
        colonne << nome;
    }
    ist.sql = QStringLiteral("SELECT ") + (colonne.isEmpty() ? QStringLiteral("*") : colonne.join(QStringLiteral(", "))) +
              QStringLiteral(" FROM ") + tabella;
    const QDomElement filtro = radice.firstChildElement(QStringLiteral("Filtro"));
    if (filtro.isNull() || !filtro.hasChildNodes()) return true;
    const QString campo = TestoFiglio(filtro, QStringLiteral("CampoFiltro")).trimmed();
    const QString query = TestoFiglio(filtro, QStringLiteral("Query")).trimmed();
    if (!TestoFiglio(filtro, QStringLiteral("QueryRaw")).trimmed().isEmpty() || !isPlainIdentifier(campo)) {
        motivo = QStringLiteral("filtro non ammesso");
        return false;
    }
    if (!query.isEmpty()) return filtroIn(campo, query, ist, motivo);
    const QString contenuto = TestoFiglio(filtro, QStringLiteral("ValoreContenuto"));
    ist.sql += QStringLiteral(" WHERE ") + campo + QStringLiteral(" CONTAINING :F1");
    ist.parametri.push_back({QStringLiteral("F1"), contenuto});
    return true;
}

void mostra(int utente, const QString& richiesta)
{
    QDomDocument doc;
    QString motivo;
    Istruzione ist;
    if (!LeggiDocumentoRichiesta(richiesta, doc, motivo) || !istruzione(doc.documentElement(), ist, motivo)) {
        plat::messageDlg(QStringLiteral("Richiesta non valida per la finestra della tabella: ") + motivo,
                         plat::MsgType::Error, plat::mbOK);
        return;
    }
    auto ctx = azinel::ContestoUtente(utente);
    plat::Query q;
    q.setDatabase(&ctx->IBDatabase1);
    q.setTransaction(&ctx->IBTransaction1);
    ImpostaIstruzione(q, ist.sql, ist.parametri);
    q.open();
    for (const auto& [nome, etichetta] : ist.campi)
        if (plat::Field* f = q.findField(nome)) f->displayLabel = etichetta;

    plat::Dialog finestra;
    finestra.setObjectName(QStringLiteral("ZynFormY"));
    finestra.setCaption(TestoFiglio(doc.documentElement(), QStringLiteral("NomeTabella")).trimmed());
    finestra.resize(640, 420);
    finestra.setCentredOnScreen(true);
    auto* l = new QVBoxLayout(&finestra);
    auto* griglia = new QTableView(&finestra);
    griglia->setObjectName(QStringLiteral("Griglia"));
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* modello = new plat::DatasetModel(&q, griglia);
    modello->refreshColumns();
    griglia->setModel(modello);
    griglia->resizeColumnsToContents();
    griglia->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(griglia, 1);
    auto* piede = new QHBoxLayout;
    piede->addStretch();
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &finestra);
    chiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    piede->addWidget(chiudi);
    l->addLayout(piede);
    QObject::connect(chiudi, &QPushButton::clicked, &finestra, [&finestra] { finestra.reject(); });
    finestra.showModal();
    griglia->setModel(nullptr);
    q.close();
}

} // namespace

ESPORTA void ShowZynFormY(int32_t utente, int32_t idFinestra, const char* richiesta)
{
    const std::string testo = richiesta ? richiesta : "";
    chiamate += "ShowZynFormY|" + std::to_string(utente) + "|" + std::to_string(idFinestra) + "|" + testo + "\n";
    plat::runGuarded([&] {
        plat::setLibraryFormats();
        mostra(utente, QString::fromUtf8(testo.c_str()));
    });
}

ESPORTA const char* AzinelChiamate() { return chiamate.c_str(); }
ESPORTA void AzinelAzzera() { chiamate.clear(); }
