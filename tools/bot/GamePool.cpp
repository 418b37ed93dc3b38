/*
 * Plays a list of games either in a plain loop or split over forked workers, each reporting to the
 * parent through its own pipe. A worker writes a start line before a game and a result line after
 * it; the parent polls the pipes, puts the lines back together and hands parsed results to the
 * callback. The index from the start line stays in the worker's state until the result arrives, so
 * a pipe that closes in between marks that game as crashed.
 */
#include "GamePool.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::bot {

namespace {

// One game becomes one line of fields split by spaces, which readResultLine reads back in the same
// order, so a field added here must be added there at the same place. The fault goes last because
// it may hold spaces; it must not hold a newline, which ends the line for the parent.
std::string resultLine(std::size_t index, const GameResult& result) {
    const GameFigures& f = result.figures;
    std::ostringstream line;
    line << index << ' ' << result.status << ' ' << f.score << ' ' << f.moves << ' ' << f.frames << ' '
         << f.deals << ' ' << f.redealt << ' ' << f.forced << ' ' << f.revives << ' ' << f.stars << ' '
         << f.bombs << ' ' << f.turns << ' ' << f.failedDrops << ' ' << (f.lost ? 1 : 0) << ' '
         << result.pools.blocks << ' ' << result.pools.bursts << ' ' << result.nodesLeft << ' '
         << result.fault << '\n';
    return line.str();
}

// False when a number is missing or malformed, and the caller then ignores the line. An empty
// fault still counts as success, since the result of getline is not tested.
bool readResultLine(const std::string& line, std::size_t& index, GameResult& result) {
    std::istringstream in(line);
    GameFigures& f = result.figures;
    int lost = 0;
    if (!(in >> index >> result.status >> f.score >> f.moves >> f.frames >> f.deals >> f.redealt >>
          f.forced >> f.revives >> f.stars >> f.bombs >> f.turns >> f.failedDrops >> lost >>
          result.pools.blocks >> result.pools.bursts >> result.nodesLeft)) {
        return false;
    }
    f.lost = lost != 0;
    std::getline(in >> std::ws, result.fault);
    return true;
}

// The setup is taken by value because its data directory is replaced by the one this worker plays
// in. That directory is used again for the next game, so a record to be kept has to be copied out
// before then.
GameResult playKept(GameSetup setup, std::size_t index, const std::filesystem::path& dataDir,
                    const std::filesystem::path& keepRecords) {
    setup.dataDir = dataDir;
    GameResult result = playGame(setup);
    if (!keepRecords.empty()) {
        std::error_code error;
        std::filesystem::create_directories(keepRecords, error);
        const std::filesystem::path kept = keepRecords / keptRecordName(setup, index);
        std::filesystem::copy_file(result.record, kept, std::filesystem::copy_options::overwrite_existing,
                                   error);
        result.record = kept;
    }
    return result;
}

void worker(const std::vector<GameSetup>& games, int first, int jobs, const std::filesystem::path& dataDir,
            const std::filesystem::path& keepRecords, int out) {
    // The games are dealt out by stride, so no two workers share an index and nothing has to be
    // coordinated: with 4 jobs, worker 1 plays games 1, 5, 9 and so on.
    for (std::size_t i = first; i < games.size(); i += jobs) {
        // Announced first, so that the parent knows which game a crash took.
        const std::string start = "start " + std::to_string(i) + "\n";
        if (write(out, start.data(), start.size()) < 0) {
            break;
        }
        const std::string line = resultLine(i, playKept(games[i], i, dataDir, keepRecords));
        if (write(out, line.data(), line.size()) < 0) {
            break;
        }
    }
}

// The parent's view of one worker. `in` is -1 once its pipe is closed, `pending` holds the start
// of a line not yet complete, and `current` is the game under way, or SIZE_MAX between games.
struct Worker {
    pid_t pid = -1;
    int in = -1;
    std::string pending;
    std::size_t current = SIZE_MAX;
};

// The complete lines the worker has written; false once it has closed its end.
bool readLines(Worker& w, const std::function<void(const std::string&)>& take) {
    char buffer[4096];
    const ssize_t got = read(w.in, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    // A read may end in the middle of a line. After "start 3\n3 0 12" the first line is handed
    // over and "3 0 12" waits in `pending` for the rest.
    w.pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
        take(w.pending.substr(0, end));
        w.pending.erase(0, end + 1);
    }
    return true;
}

// Collects a worker whose pipe has ended. Waiting for it leaves no zombie and gives the exit
// status; a game that was announced but not answered is then reported with status -1.
void reap(Worker& w, const std::function<void(std::size_t, const GameResult&)>& done) {
    close(w.in);
    w.in = -1;
    int status = 0;
    waitpid(w.pid, &status, 0);
    if (w.current == SIZE_MAX) {
        return;
    }
    GameResult crashed;
    crashed.status = -1;
    crashed.fault = WIFSIGNALED(status)
                        ? std::string("crashed: ") + strsignal(WTERMSIG(status))
                        : "the worker ended in the game with status " + std::to_string(WEXITSTATUS(status));
    done(w.current, crashed);
}

} // namespace

std::filesystem::path keptRecordName(const GameSetup& setup, std::size_t index) {
    return std::string(desktop::startModeName(setup.mode)) + "-" + std::string(strategyName(setup.strategy)) +
           "-" + std::to_string(index) + ".record";
}

void playGames(const std::vector<GameSetup>& games, int jobs, const std::filesystem::path& scratch,
               const std::filesystem::path& keepRecords,
               const std::function<void(std::size_t, const GameResult&)>& done) {
    // With one job nothing is forked: the games run in list order in this process, and a crash
    // ends the caller too.
    if (jobs <= 1) {
        for (std::size_t i = 0; i < games.size(); ++i) {
            done(i, playKept(games[i], i, scratch / "worker-0", keepRecords));
        }
        return;
    }
    std::vector<Worker> workers;
    for (int w = 0; w < jobs; ++w) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            break;
        }
        // Text still buffered at the fork would be copied into the child and could be printed
        // twice.
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            worker(games, w, jobs, scratch / ("worker-" + std::to_string(w)), keepRecords, pipeEnds[1]);
            close(pipeEnds[1]);
            // Leaves without running the exit handlers and static destructors inherited from the
            // parent, and keeps the child from going on with the parent's loop.
            _exit(0);
        }
        // The parent gives up its copy of the write end; while it held one, the read would never
        // report the end of the pipe.
        close(pipeEnds[1]);
        Worker started;
        started.pid = pid;
        started.in = pipeEnds[0];
        workers.push_back(std::move(started));
    }
    std::size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        for (const Worker& w : workers) {
            // Finished workers stay in the list with descriptor -1, which poll skips, so that
            // fds[i] and workers[i] keep belonging together.
            fds.push_back({w.in, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            continue;
        }
        for (std::size_t i = 0; i < workers.size(); ++i) {
            Worker& w = workers[i];
            if (w.in < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            const bool more = readLines(w, [&](const std::string& line) {
                if (line.starts_with("start ")) {
                    w.current = std::stoul(line.substr(6));
                    return;
                }
                std::size_t index = 0;
                GameResult result;
                if (readResultLine(line, index, result)) {
                    // Cleared once the result is in, so that reap does not report the same game
                    // again as crashed.
                    w.current = SIZE_MAX;
                    done(index, result);
                }
            });
            if (!more) {
                reap(w, done);
                --open;
            }
        }
    }
}

} // namespace velmora::bot
